/*
 * Checks that one indicator box at most exists at a time, that its wheel turns with time and that
 * current() is cleared when the box or its screen goes.
 */
#include <gtest/gtest.h>

#include "popups/indicator.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::ScreenTest;

class Indicator : public ScreenTest {};

TEST_F(Indicator, OneAtATimeTurningAtItsRate) {
    qz::testing::CountingScreen* screen = runScreen();
    indicator* first = indicator::create(screen);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), qz::Vec2(320, 480));
    EXPECT_EQ(first->getContentSize(), qz::Size(240, 160));
    EXPECT_EQ(first->getLocalZOrder(), indicator::kIndicatorZ);

    // Passed through keep() because the test still asks this box for its parent after remove().
    indicator* second = keep(indicator::create(screen));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(indicator::current(), second);
    int boxes = 0;
    for (qz::Node* child : screen->getChildren()) {
        // Counts boxes among the screen's children, so a first box left behind the second would
        // give 2.
        boxes += dynamic_cast<indicator*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1);

    qz::Node* wheel = second->getChildren().front();
    EXPECT_FLOAT_EQ(wheel->getScaleX(), -1.0f);
    harness.advance(0.5f);
    // 60 degrees in half a second means 120 per second.
    EXPECT_NEAR(wheel->getRotation(), 60.0f, 1.0f);

    indicator::remove();
    EXPECT_EQ(indicator::current(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    indicator::remove();  // nothing left: no effect
}

TEST_F(Indicator, GoneWithItsScreen) {
    qz::testing::CountingScreen* screen = runScreen();
    indicator::create(screen);
    screen->removeFromParent();
    harness.step();
    EXPECT_EQ(indicator::current(), nullptr);
    // Without a screen no box is made.
    EXPECT_EQ(indicator::create(nullptr), nullptr);
}

}  // namespace
