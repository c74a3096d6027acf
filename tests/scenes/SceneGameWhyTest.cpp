// The game screen's "Why?": a deduction said and its cells lit, a line that
// cannot be finished told with the cell to go back to, free of hints, and
// not offered in time attack.
#include <gtest/gtest.h>

#include "data/TavrixUserDefaultManager.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "game/PlayStatistics.h"
#include "tests/scenes/GameSceneFixture.h"
#include "tests/scenes/TimeAttackFixture.h"

namespace {

using gamescene_test::GameSceneFixture;
using gamescene_test::TimeAttackFixture;

class SceneGameWhy : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
    }
};

TEST_F(SceneGameWhy, SaysTheNextDeductionAndLightsItsCells) {
    playRegular(0, 0, 0);  // 4 x 4, the line winding from (0, 0) along the bottom row
    privateInfo::sharedInfo()->hintCount = 5;
    sceneGame* screen = openScene();
    drawLevel(false, 3);  // (0, 0) to (2, 0): the corner (3, 0) is next
    const long long whyBefore = PlayTotals::getInstance()->whyUsed();
    harness.pressKey(qz::KeyCode::Y);
    harness.step();
    EXPECT_EQ(screen->getWhyLabel()->getString(), "This cell has only two open sides: the line takes both.");
    const std::vector<TCELLPOS> lit = screen->getBoardLayer()->whyCells();
    EXPECT_EQ(lit, (std::vector<TCELLPOS>{{3, 0}, {2, 0}, {3, 1}}));
    EXPECT_EQ(screen->getBoardLayer()->getSolveArrCnt(), 3) << "nothing of the line is drawn";
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 5);
    EXPECT_EQ(screen->getHintsUsed(), 0);
    EXPECT_EQ(screen->getWhyUses(), 1);
    // The statistics' total grows with it and is written at once.
    EXPECT_EQ(PlayTotals::getInstance()->whyUsed(), whyBefore + 1);
    EXPECT_EQ(TavrixUserDefaultManager::getIntegerForKey(PlayTotals::kWhyUsedKey, 0), whyBefore + 1);

    // The player makes the move: the answer goes.
    harness.touchDown(at({2, 0}));
    harness.touchMove(at({3, 0}));
    harness.touchUp(at({3, 0}));
    EXPECT_TRUE(screen->getWhyLabel()->getString().empty());
    EXPECT_TRUE(screen->getBoardLayer()->whyCells().empty());
}

TEST_F(SceneGameWhy, ALineThatCannotBeFinishedIsTakenBackWithOneTouch) {
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    // Up from ball 1, where the line goes along the bottom row.
    harness.touchDown(at({0, 0}));
    harness.touchMove(at({0, 1}));
    harness.touchMove(at({1, 1}));
    harness.touchUp(at({1, 1}));
    ASSERT_EQ(screen->getBoardLayer()->getSolveArrCnt(), 3);
    screen->clickWhy(nullptr);
    EXPECT_EQ(screen->getWhyLabel()->getString(),
              "Your line cannot be finished from here\nTouch the marked cell to take the line back to it.");
    EXPECT_EQ(screen->getBoardLayer()->whyCells(), (std::vector<TCELLPOS>{{0, 0}}));

    harness.touchDown(at({0, 0}));
    harness.touchUp(at({0, 0}));
    EXPECT_EQ(screen->getBoardLayer()->getSolveArrCnt(), 1);
    EXPECT_TRUE(screen->getWhyLabel()->getString().empty());
    // Drawn on the right way from there, the line is told its next step again.
    harness.touchDown(at({0, 0}));
    harness.touchMove(at({1, 0}));
    harness.touchMove(at({2, 0}));
    harness.touchUp(at({2, 0}));
    screen->clickWhy(nullptr);
    EXPECT_EQ(screen->getWhyUses(), 2);
    EXPECT_EQ(screen->getWhyLabel()->getString(), "This cell has only two open sides: the line takes both.");

    // A new level counts from nought.
    screen->clickNext(nullptr);
    waitForBoard();
    EXPECT_EQ(sceneGame::_this->getWhyUses(), 0);
    EXPECT_TRUE(sceneGame::_this->getWhyLabel()->getString().empty());
}

class SceneGameWhyTimeAttack : public TimeAttackFixture {};

TEST_F(SceneGameWhyTimeAttack, IsNotOfferedInARun) {
    sceneGame* screen = startRun(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getWhyItem(), nullptr);
    EXPECT_FALSE(screen->getWhyItem()->isVisible());
    const long long whyBefore = PlayTotals::getInstance()->whyUsed();
    harness.pressKey(qz::KeyCode::Y);
    harness.step();
    screen->clickWhy(nullptr);
    EXPECT_EQ(screen->getWhyUses(), 0);
    EXPECT_EQ(PlayTotals::getInstance()->whyUsed(), whyBefore);
    EXPECT_TRUE(screen->getWhyLabel()->getString().empty());
    EXPECT_TRUE(screen->getBoardLayer()->whyCells().empty());
}

}  // namespace
