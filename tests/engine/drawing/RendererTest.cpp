#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;
using testutil::near;

const Color4B kWhite{255, 255, 255, 255};
const Color4B kBlack{0, 0, 0, 255};

// Colour of output pixel (x, y), y down.
Color4B outputPixel(SDL_Surface* frame, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Design heights grow with the window's aspect and are seldom whole: the
// design area still covers its part of the output to the last pixel row.
TEST(Renderer, FractionalDesignAreaFillsTheOutputToTheLastRow) {
    const struct {
        Size frame;
        Size design;
    } cases[] = {
        {{720, 1200}, {640, 1200 / 1.125f}},  // 640 x 1066.67, fills the window
        {{540, 960}, {640, 1137.78f}},        // scale 0.84375, 960 rows
        {{601, 1000}, {640, 1064.9f}},        // odd width
    };
    for (const auto& c : cases) {
        EngineHarness h{c.frame, c.design};
        ASSERT_TRUE(h.ok());
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(kWhite));
        h.runScene(scene);
        Renderer* r = h.director()->getRenderer();
        const SDL_Rect area = r->getDesignPixelRect();
        SDL_Surface* frame = r->readPixels();
        ASSERT_NE(frame, nullptr);
        const int midX = area.x + area.w / 2;
        const int midY = area.y + area.h / 2;
        EXPECT_TRUE(near(outputPixel(frame, midX, area.y), kWhite)) << c.frame.width;
        EXPECT_TRUE(near(outputPixel(frame, midX, area.y + area.h - 1), kWhite)) << c.frame.width;
        EXPECT_TRUE(near(outputPixel(frame, area.x, midY), kWhite)) << c.frame.width;
        EXPECT_TRUE(near(outputPixel(frame, area.x + area.w - 1, midY), kWhite)) << c.frame.width;
        EXPECT_EQ(area.y + area.h, static_cast<int>(c.frame.height)) << c.frame.width;
        SDL_FreeSurface(frame);
    }
}

// Resizing the window (dragging its edge, F11) letterboxes the running
// scene anew from the next frame on.
TEST(Renderer, ResizedWindowIsLetterboxedAnew) {
    Director* director = Director::getInstance();
    director->reset();
    ASSERT_TRUE(director->initWithWindow("resize", {100, 100}));
    director->setDesignResolutionSize(100, 100);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kWhite));
    director->runWithScene(scene);
    director->mainLoop(0);
    Renderer* r = director->getRenderer();
    SDL_SetWindowSize(r->window(), 300, 100);
    SDL_PumpEvents();
    director->mainLoop(0);
    ASSERT_EQ(r->getOutputSize(), Size(300, 100));
    SDL_Surface* frame = r->readPixels();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(near(outputPixel(frame, 50, 50), kBlack));  // bar
    EXPECT_TRUE(near(outputPixel(frame, 101, 50), kWhite));
    EXPECT_TRUE(near(outputPixel(frame, 198, 99), kWhite));
    EXPECT_TRUE(near(outputPixel(frame, 250, 50), kBlack));  // bar
    SDL_FreeSurface(frame);
    director->reset();
}

}  // namespace
}  // namespace qz
