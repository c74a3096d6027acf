/*
 * Draws a layer into an off-screen texture, shows that texture in a running scene and saves it as
 * a PNG, checking the same two colours on the output and in the saved file.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/drawing/RenderTexture.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;
using testutil::near;

TEST(RenderTexture, DrawsNodesOffScreenShowsThemAndSavesThem) {
    EngineHarness h{{64, 64}};
    ASSERT_TRUE(h.ok());
    Scene* scene = Scene::create();
    h.runScene(scene);
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    LayerColor* bottomHalf = LayerColor::create(Color4B(0, 200, 0, 255), 32, 16);
    // The layer fills only the lower 16 of the texture's 32 units, so the blue clear colour stays
    // visible in the upper half.
    ASSERT_TRUE(rt->render(bottomHalf, Color4B(0, 0, 200, 255)));
    rt->setPosition(32, 32);  // spans 16..48 in both directions
    scene->addChild(rt);
    h.step();
    EXPECT_TRUE(near(h.pixelAt({32, 20}), {0, 200, 0, 255}));  // bottom stays at the bottom
    EXPECT_TRUE(near(h.pixelAt({32, 44}), {0, 0, 200, 255}));
    EXPECT_TRUE(near(h.pixelAt({5, 5}), {0, 0, 0, 255}));

    testutil::ScratchDir dir;
    ASSERT_TRUE(rt->saveToFile(dir.file("rt.png")));
    SDL_Surface* png = IMG_Load(dir.file("rt.png").c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    // Surface rows run from the top down and are pitch bytes apart. In RGBA32 byte 1 is green and
    // byte 2 is blue, so one byte of a row's first pixel tells the halves apart.
    const auto* top = static_cast<const Uint8*>(rgba->pixels) + 2 * rgba->pitch;
    const auto* bottom = static_cast<const Uint8*>(rgba->pixels) + 30 * rgba->pitch;
    EXPECT_EQ(top[2], 200);     // row 2 from the top: the blue clear colour
    EXPECT_EQ(bottom[1], 200);  // row 30: the green layer
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

}  // namespace
}  // namespace qz
