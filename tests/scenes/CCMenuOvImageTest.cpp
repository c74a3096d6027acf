/*
 * Checks a menu button that shows a dark overlay on its picture while pressed and can also
 * activate by being held. The touch cases share one path: placeButton puts the button on stage,
 * the harness supplies touches and passing time, and the callback raises a counter that tells
 * none, one and two activations apart. The last case builds buttons without a scene and looks only
 * at how their overlays are made.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Menu.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "scenes/CCMenuOvImage.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::ScreenTest;

class CCMenuOvImageTest : public ScreenTest {
  protected:
    // A button at the centre of a running scene that counts its activations.
    CCMenuOvImage* placeButton(bool longTouch) {
        qz::Sprite* picture = qz::Sprite::createWithSpriteFrameName("btn_hint");
        CCMenuOvImage* button = CCMenuOvImage::create(picture, 0.5f, [this](qz::Ref*) { ++activations; });
        button->setLongTouchEnabled(longTouch);
        button->setPosition(centre);
        qz::Menu* menu = qz::Menu::create(button);
        menu->setPosition(0, 0);
        qz::Scene* scene = qz::Scene::create();
        scene->addChild(menu);
        harness.runScene(scene);
        return button;
    }

    // Both the button's position and the point the tests touch, so the two cannot drift apart.
    const qz::Vec2 centre{320, 480};
    int activations = 0;
};

TEST_F(CCMenuOvImageTest, OverlayCoversThePictureWhilePressed) {
    CCMenuOvImage* button = placeButton(false);
    qz::Node* overlay = button->getOverlayImage();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getColor(), qz::Color3B::black());
    // Half of 255 is 127.5, and the expected value is the one rounded up.
    EXPECT_EQ(overlay->getOpacity(), 128);
    EXPECT_EQ(overlay->getContentSize(), button->getNormalImage()->getContentSize());
    EXPECT_FALSE(overlay->isVisible());

    harness.touchDown(centre);
    EXPECT_TRUE(button->pressed);
    EXPECT_TRUE(overlay->isVisible());
    // The overlay is laid over the picture and does not replace it, so both are visible during a
    // press.
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    harness.touchUp(centre);
    EXPECT_FALSE(button->pressed);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(activations, 1);
}

TEST_F(CCMenuOvImageTest, LongTouchActivatesOnceWithoutWaitingForTheFinger) {
    CCMenuOvImage* button = placeButton(true);
    harness.touchDown(centre);
    EXPECT_TRUE(button->longTouchPending);
    // The hold time is bracketed: nothing at 0.9 seconds, fired by 0.9 + 0.2 = 1.1 seconds.
    harness.advance(0.9f);
    EXPECT_EQ(activations, 0);
    harness.advance(0.2f);
    EXPECT_EQ(activations, 1);
    // Firing ends the wait and hides the overlay although the finger is still down; the fired flag
    // remains set.
    EXPECT_TRUE(button->longTouchFired);
    EXPECT_FALSE(button->longTouchPending);
    EXPECT_FALSE(button->getOverlayImage()->isVisible());
    // Lifting the finger later does not activate it again.
    harness.advance(1.0f);
    harness.touchUp(centre);
    EXPECT_EQ(activations, 1);
}

TEST_F(CCMenuOvImageTest, HeldButtonWithoutLongTouchWaitsForTheFinger) {
    placeButton(false);
    harness.touchDown(centre);
    // Well past the 1.1 seconds by which a long touch would have fired, so the setting alone makes
    // the difference.
    harness.advance(2.0f);
    EXPECT_EQ(activations, 0);
    harness.touchUp(centre);
    EXPECT_EQ(activations, 1);
}

TEST_F(CCMenuOvImageTest, SlidingOffCancelsTheLongTouch) {
    CCMenuOvImage* button = placeButton(true);
    harness.touchDown(centre);
    harness.advance(0.5f);
    // This point is far from the button at (320, 480). Leaving it drops the pending long touch at
    // once, and neither the 1.5 seconds held in total nor the lift outside activates it.
    harness.touchMove({5, 5});
    EXPECT_FALSE(button->longTouchPending);
    harness.advance(1.0f);
    harness.touchUp({5, 5});
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(button->longTouchFired);
}

TEST_F(CCMenuOvImageTest, OverlaysAreMadeToMatchTheirPicture) {
    // 9-slice: the same frame, insets and size.
    qz::Scale9Sprite* slice = qz::Scale9Sprite::createWithSpriteFrameName("white_3x3", qz::Rect(1, 1, 1, 1));
    ASSERT_NE(slice, nullptr);
    // The size is set before the button is made, since the overlay is expected to take the
    // picture's size at that moment and not the frame's own.
    slice->setContentSize({160, 80});
    CCMenuOvImage* sliced = CCMenuOvImage::create(slice, 0.3f);
    ASSERT_NE(sliced, nullptr);
    auto* overlay = dynamic_cast<qz::Scale9Sprite*>(sliced->getOverlayImage());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getSpriteFrame(), slice->getSpriteFrame());
    EXPECT_EQ(overlay->getCapInsets(), slice->getCapInsets());
    EXPECT_EQ(overlay->getContentSize(), qz::Size(160, 80));
    EXPECT_EQ(sliced->getContentSize(), qz::Size(160, 80));

    // A given overlay is used as it is.
    qz::Sprite* picture = qz::Sprite::createWithSpriteFrameName("btn_left");
    // A different frame from the picture's, so an overlay derived from the picture could not be
    // mistaken for it.
    qz::Sprite* own = qz::Sprite::createWithSpriteFrameName("btn_right");
    CCMenuOvImage* given = CCMenuOvImage::create(picture, own, 0.6f);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->getOverlayImage(), own);
    // The darkness still sets the opacity of a supplied overlay: 0.6 * 255 = 153.
    EXPECT_EQ(own->getOpacity(), 153);

    // The blend mode goes to both pictures.
    given->setBlendFunc(qz::BlendMode::Additive);
    EXPECT_EQ(picture->getBlendMode(), qz::BlendMode::Additive);
    EXPECT_EQ(own->getBlendMode(), qz::BlendMode::Additive);

    // The cast picks the sprite overload, as the explicit string below picks the file one. Both
    // give nullptr when there is no picture to build from.
    EXPECT_EQ(CCMenuOvImage::create(static_cast<qz::Sprite*>(nullptr), 0.5f), nullptr);
    EXPECT_EQ(CCMenuOvImage::create(std::string("no/such/file.png"), 0.5f), nullptr);
}

}  // namespace
