/*
 * Draws sprites in a 100 x 100 harness and reads single pixels back to check placement, flips,
 * tints, opacity, rotation, parts of a texture, turned atlas frames and nine-slice stretching. The
 * pictures are small PNG files written to a scratch directory, with plain colours whose places
 * tell which part was drawn where. A change to a sprite shows only after h.step() has drawn a
 * frame, so each check follows one. Screen y grows upwards, picture y downwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Director.h"
#include "engine/drawing/SpriteFrame.h"
#include "engine/drawing/TextureCache.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;
using testutil::near;

// Three well separated colours, so a pixel can match only one of them within the tolerance of
// near().
const Color4B kBack{20, 40, 60, 255};
const Color4B kLeft{255, 0, 0, 255};
const Color4B kRight{0, 255, 0, 255};

// A 20 x 10 picture: left half red, right half green.
class Pictures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        ASSERT_TRUE(testutil::writePng(dir.file("halves.png"), 20, 10,
                                       [](int x, int) { return x < 10 ? kLeft : kRight; }));
        scene = Scene::create();
        // The z of -10 keeps the background behind sprites added later at the default z.
        scene->addChild(LayerColor::create(kBack), -10);
        h.runScene(scene);
    }
    // Makes a new sprite on each call; it can be null if the file does not load.
    Sprite* halves() { return Sprite::create(dir.file("halves.png")); }
    // Declared before the harness and so destroyed after it: the files are there for as long as
    // the engine runs.
    testutil::ScratchDir dir;
    EngineHarness h{{100, 100}};
    Scene* scene = nullptr;
};

TEST_F(Pictures, HeadlessFrameShowsLayerAndSpriteWhereTheyBelong) {
    Sprite* s = halves();
    ASSERT_NE(s, nullptr);
    s->setPosition(50, 50);  // centred: spans 40..60 x 45..55
    scene->addChild(s);
    // The points checked lie a few pixels away from the picture's edges and its middle seam, where
    // smoothing could mix colours.
    h.step();
    EXPECT_TRUE(near(h.pixelAt({10, 10}), kBack));
    EXPECT_TRUE(near(h.pixelAt({44, 50}), kLeft));
    EXPECT_TRUE(near(h.pixelAt({56, 50}), kRight));
    EXPECT_TRUE(near(h.pixelAt({50, 58}), kBack));
}

TEST_F(Pictures, FlipTintOpacityAndRotationChangeWhatIsDrawn) {
    Sprite* s = halves();
    s->setPosition(50, 50);
    s->setScale(2.0f);  // spans 30..70 x 40..60
    scene->addChild(s);
    s->setFlippedX(true);
    h.step();
    EXPECT_TRUE(near(h.pixelAt({35, 50}), kRight));
    EXPECT_TRUE(near(h.pixelAt({65, 50}), kLeft));
    // Each property is set back before the next is tried, so every frame shows a single effect on
    // top of the scale.
    s->setFlippedX(false);
    // A tint multiplies the picture's colours, so black turns even the red half black while
    // leaving it opaque.
    s->setColor({0, 0, 0});
    h.step();
    EXPECT_TRUE(near(h.pixelAt({35, 50}), {0, 0, 0, 255}));
    s->setColor(Color3B::white());
    s->setOpacity(0);
    h.step();
    EXPECT_TRUE(near(h.pixelAt({35, 50}), kBack));
    s->setOpacity(255);
    s->setRotation(90);  // clockwise: the left (red) half is now on top
    h.step();
    EXPECT_TRUE(near(h.pixelAt({50, 65}), kLeft));
    EXPECT_TRUE(near(h.pixelAt({50, 35}), kRight));
}

TEST_F(Pictures, TextureRectShowsOnlyThatPart) {
    Texture2D* t = h.director()->getTextureCache()->addImage(dir.file("halves.png"));
    ASSERT_NE(t, nullptr);
    // The rectangle starts at x 10 and takes the green half alone. Enlarged to 30..70, it must be
    // green on both sides; a sprite that used the whole texture would show red on the left.
    Sprite* s = Sprite::createWithTexture(t, Rect(10, 0, 10, 10));
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    s->setPosition(50, 50);
    s->setScale(4.0f);
    scene->addChild(s);
    h.step();
    EXPECT_TRUE(near(h.pixelAt({35, 50}), kRight));
    EXPECT_TRUE(near(h.pixelAt({65, 50}), kRight));
}

TEST_F(Pictures, RotatedAtlasFrameIsTurnedBackUpright) {
    // The 20 x 10 picture stored turned clockwise as 10 x 20: its left (red)
    // half is the region's top.
    ASSERT_TRUE(testutil::writePng(dir.file("turned.png"), 10, 20,
                                   [](int, int y) { return y < 10 ? kLeft : kRight; }));
    Texture2D* t = h.director()->getTextureCache()->addImage(dir.file("turned.png"));
    ASSERT_NE(t, nullptr);
    // The rectangle gives the upright size, 20 x 10, although the region in the file is 10 x 20;
    // the flag tells the frame to swap the sides when reading and to turn the picture back.
    Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(t, Rect(0, 0, 20, 10), true));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    s->setPosition(50, 50);
    s->setScale(2.0f);  // spans 30..70 x 40..60
    scene->addChild(s);
    h.step();
    EXPECT_TRUE(near(h.pixelAt({35, 50}), kLeft));
    EXPECT_TRUE(near(h.pixelAt({65, 50}), kRight));
    EXPECT_TRUE(near(h.pixelAt({50, 75}), kBack));
}

TEST_F(Pictures, HiddenParentHidesChildren) {
    Node* parent = Node::create();
    Sprite* s = halves();
    s->setPosition(50, 50);
    parent->addChild(s);
    scene->addChild(parent);
    // The sprite's own visible flag stays on; the parent's alone must keep it from being drawn.
    parent->setVisible(false);
    h.step();
    EXPECT_TRUE(near(h.pixelAt({44, 50}), kBack));
}

TEST_F(Pictures, MissingPictureGivesNullSprite) {
    EXPECT_EQ(Sprite::create(dir.file("nothing.png")), nullptr);
    ASSERT_TRUE(testutil::writePng(dir.file("x.png"), 1, 1, [](int, int) { return kBack; }));
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the sprite tries to read it.
    std::ofstream(dir.file("garbage.png")) << "not a picture";
    EXPECT_EQ(Sprite::create(dir.file("garbage.png")), nullptr);
}

TEST_F(Pictures, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 9 x 9: a 3-pixel red border round a green centre.
    ASSERT_TRUE(testutil::writePng(dir.file("frame.png"), 9, 9, [](int x, int y) {
        const bool border = x < 3 || x > 5 || y < 3 || y > 5;
        return border ? kLeft : kRight;
    }));
    // The rectangle marks the 3 x 3 centre, which leaves strips 3 wide on all four sides. At 60 x
    // 30 the centre then covers x 23..77 and y 38..62.
    Scale9Sprite* s = Scale9Sprite::create(dir.file("frame.png"), Rect(3, 3, 3, 3));
    ASSERT_NE(s, nullptr);
    s->setContentSize({60, 30});
    s->setPosition(50, 50);  // spans 20..80 x 35..65
    scene->addChild(s);
    h.step();
    EXPECT_TRUE(near(h.pixelAt({21, 36}), kLeft));   // corner, 3 px
    // Plain stretching of the whole picture would make the side border 20 wide and this point red;
    // green here proves that the edge kept its 3 pixels.
    EXPECT_TRUE(near(h.pixelAt({27, 50}), kRight));  // inside the 3 px edge
    EXPECT_TRUE(near(h.pixelAt({50, 63.5f}), kLeft));
    EXPECT_TRUE(near(h.pixelAt({50, 60}), kRight));
    EXPECT_TRUE(near(h.pixelAt({85, 50}), kBack));
}

}  // namespace
}  // namespace qz
