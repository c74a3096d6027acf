// The ball, marker and star sprites.
#include <gtest/gtest.h>

#include "data/privateInfo.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/platform/Accessibility.h"
#include "puzzle/view/spriteDot.h"
#include "puzzle/view/spriteStar.h"
#include "puzzle/view/spriteTouch.h"
#include "tests/puzzle/view/BoardViewFixture.h"

namespace {

using boardview_test::near;

// Adds nothing to the shared fixture but a suite name of its own; `addBoardLayer`, `game` and
// `harness` are inherited.
class SpriteDotTest : public boardview_test::BoardViewFixture {};

// The frame checks below compare pointers, so a sprite passes only if it shows the very frame
// object the shared cache holds under this name.
qz::SpriteFrame* frameNamed(const std::string& name) {
    return qz::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

}  // namespace

TEST_F(SpriteDotTest, BallShowsItsPaletteFrameAndNumber) {
    qz::Layer* layer = addBoardLayer(6);
    // The frames fit (number - 1) * step: 1 gives 0, 5 gives 8, and 12 gives 22, which comes back
    // as 1, as a wrap at 21 would do.
    const struct {
        int number;
        const char* frame;
    } cases[] = {{1, "ball_0"}, {5, "ball_8"}, {12, "ball_1"}};  // step 2 on 6 x 6
    for (const auto& c : cases) {
        BallRecord rec;
        rec.setNumber(c.number, 2);
        spriteDot* dot = spriteDot::getWithCPos({3, 1});
        dot->bindRecord(&rec);
        layer->addChild(dot, 15);
        // Binding a record does not show the ball by itself; `showNumber` does.
        EXPECT_FALSE(dot->getBall()->isVisible());
        dot->showNumber();
        EXPECT_TRUE(dot->getBall()->isVisible());
        EXPECT_EQ(dot->getBall()->getSpriteFrame(), frameNamed(c.frame)) << c.number;
        EXPECT_EQ(dot->getNumberLabel()->getString(), std::to_string(c.number));
        EXPECT_EQ(dot->getPosition(), game->getScreenPos({3, 1}));
        // The ball scales with the cell: a cell size of 60 would give 60 / 150 * 0.85 = 0.34.
        EXPECT_FLOAT_EQ(dot->getScale(), game->cellSize / 150.0f * 0.85f);
    }
    // A record that was never given a number leaves the ball hidden even after `showNumber`.
    BallRecord none;
    spriteDot* empty = spriteDot::getWithCPos({0, 0});
    empty->bindRecord(&none);
    empty->showNumber();
    EXPECT_FALSE(empty->getBall()->isVisible());
}

TEST_F(SpriteDotTest, BallOutsideABoardKeepsItsOwnRecord) {
    addBoardLayer(4);
    // With no record bound, the step comes from the game, so it is set before `setNumber`: (3 - 1)
    // * 4 = 8.
    game->colorStep = 4;
    spriteDot* dot = spriteDot::getWithCPos({0, 0});
    dot->setNumber(3);
    EXPECT_EQ(dot->getBall()->getSpriteFrame(), frameNamed("ball_8"));
    EXPECT_EQ(dot->getNumberLabel()->getString(), "3");
    // Zero means no ball, and hides one that is already showing.
    dot->setNumber(0);
    EXPECT_FALSE(dot->getBall()->isVisible());
}

TEST_F(SpriteDotTest, FindMePulseRepeatsUntilStopped) {
    qz::Layer* layer = addBoardLayer(5);
    BallRecord rec;
    rec.setNumber(2, 4);
    spriteDot* dot = spriteDot::getWithCPos({1, 1});
    dot->bindRecord(&rec);
    layer->addChild(dot, 15);
    dot->showNumber();
    dot->enableNoti(true);
    // One pulse grows for 0.1 s and shrinks for 0.1 s, then rests for about 2 s. The last advance,
    // to 2.3 s in all, therefore lands on the second peak.
    harness.advance(0.1f);
    EXPECT_TRUE(near(dot->getBall()->getScale(), 1.2f, 0.02f));
    harness.advance(0.1f);
    EXPECT_TRUE(near(dot->getBall()->getScale(), 1.0f, 0.02f));
    // After the pause it pulses again.
    harness.advance(2.1f);
    EXPECT_TRUE(near(dot->getBall()->getScale(), 1.2f, 0.02f));
    // Stopped at the peak on purpose: removing the action alone would leave the ball at 1.2.
    dot->enableNoti(false);
    EXPECT_FLOAT_EQ(dot->getBall()->getScale(), 1.0f);
    EXPECT_EQ(dot->getBall()->getNumberOfRunningActions(), 0u);
}

// With reduced motion the ball to start from stands still: a still screen
// must draw nothing.
TEST_F(SpriteDotTest, ReducedMotionKeepsTheFindMeBallStill) {
    qz::Layer* layer = addBoardLayer(5);
    BallRecord rec;
    rec.setNumber(2, 4);
    spriteDot* dot = spriteDot::getWithCPos({1, 1});
    dot->bindRecord(&rec);
    layer->addChild(dot, 15);
    qz::Accessibility::getInstance()->setMotionChoice(qz::MotionChoice::Reduced);
    dot->enableNoti(true);
    // A pulse would be at its peak here, so one started by mistake would show.
    harness.advance(0.1f);
    const float scale = dot->getBall()->getScale();
    const unsigned running = dot->getBall()->getNumberOfRunningActions();
    // The setting lives in a shared instance, so it is put back before the checks to keep it from
    // reaching later tests.
    qz::Accessibility::getInstance()->setMotionChoice(qz::MotionChoice::System);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(running, 0u);
}

TEST_F(SpriteDotTest, TouchMarkerIsAHalfTransparentTintedCircle) {
    spriteTouch* marker = spriteTouch::get();
    ASSERT_NE(marker->getCircle(), nullptr);
    EXPECT_EQ(marker->getCircle()->getSpriteFrame(), frameNamed("touch_circle"));
    EXPECT_EQ(marker->getCircle()->getOpacity(), 128);
    marker->changeColor({40, 90, 197});
    EXPECT_EQ(marker->getCircle()->getColor(), qz::Color3B(40, 90, 197));
}

TEST_F(SpriteDotTest, StarBadgeShowsTheStarCountAtTheTopRight) {
    // Set before the badge is made, because `get` already fills in the label.
    privateInfo::sharedInfo()->starCount = 7;
    spriteStar* star = spriteStar::get();
    EXPECT_EQ(star->getSpriteFrame(), frameNamed("mark_star"));
    EXPECT_EQ(star->getLabel()->getString(), "7");
    // Anchored at its bottom right corner, the label grows to the left as digits are added.
    EXPECT_EQ(star->getLabel()->getAnchorPoint(), qz::Vec2(1.0f, 0.0f));
    EXPECT_EQ(star->getPosition(), qz::Vec2(kWidth - 10.0f, kHeight - 10.0f));
    EXPECT_EQ(star->getAnchorPoint(), qz::Vec2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(star->getScale(), 0.6f);
    privateInfo::sharedInfo()->starCount = 8;
    // The label does not follow the count by itself; it is refreshed by this call.
    star->showStarCount();
    EXPECT_EQ(star->getLabel()->getString(), "8");

    // This variant shows a plus sign in its own colour, whatever the star count.
    spriteStar* plus = spriteStar::get2();
    EXPECT_EQ(plus->getLabel()->getString(), "+");
    EXPECT_EQ(plus->getLabel()->getColor(), qz::Color3B(0, 218, 218));
}
