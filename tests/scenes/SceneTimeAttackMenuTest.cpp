// The time-attack menu and runs in the game scene, played by injected
// touches and keys: the table values a row starts a run with, the best each
// row shows, a run's boards and its end, the shake button, and the ways back.
#include <gtest/gtest.h>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "scenes/LocalizedText.h"
#include "scenes/gamePackCell.h"
#include "tests/scenes/TimeAttackFixture.h"

namespace {

using gamescene_test::TimeAttackFixture;

// The tests go back and forth between the time-attack menu and the game scene. Tapping a row sets
// up the shared game state and fades into a run; quitting the time-over popup, or going back,
// fades into the menu again. The fixture's helpers open the menu, start runs, solve boards and let
// the clock run out, and fadeOver must follow each change of scene before the new one is looked
// up. Best counts travel through the shared database: a run stores them, and a menu opened later
// shows them.
class SceneTimeAttackMenu : public TimeAttackFixture {};

TEST_F(SceneTimeAttackMenu, RowStartsARunWithTheTableValues) {
    const struct {
        int index;
        int size;
        double boardSeconds;
        double reserveSeconds;
    } cases[] = {{0, 4, 4, 20}, {1, 5, 8, 30}, {2, 6, 16, 40}, {3, 7, 24, 50}, {4, 8, 32, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Leftovers of another run must not survive into the new one.
        game->gameMode = kGameModeRegular;
        game->levelNo = 7;
        sceneTimeAttackMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(game->gameMode, kGameModeTimeAttack);
        ASSERT_EQ(menu->rows().size(), 5u);
        harness.tap(centreOf(menu->rows()[static_cast<std::size_t>(c.index)].item));
        // These values are set by the tap itself, so they are checked before the fade ends. The
        // game scene that appears afterwards is built from them.
        EXPECT_EQ(game->gameNo, c.index);
        EXPECT_EQ(game->levelNo, 0);
        EXPECT_EQ(game->cellCount, c.size);
        EXPECT_DOUBLE_EQ(game->boardTime, c.boardSeconds);
        EXPECT_DOUBLE_EQ(game->reserveTime, c.reserveSeconds);
        fadeOver();
        sceneGame* run = shownGame();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->getSizeLabel()->getString(), std::to_string(c.size) + "x" + std::to_string(c.size));
        EXPECT_EQ(run->getTitleLabel()->getString(), "Level 1");
        // A run has no previous or next board.
        EXPECT_FALSE(run->getPrevItem()->isEnabled());
        EXPECT_FALSE(run->getNextItem()->isEnabled());
    }
    // An index the menu does not offer changes nothing.
    game->gameNo = 3;
    EXPECT_FALSE(sceneTimeAttackMenu::prepareRun(5));
    EXPECT_FALSE(sceneTimeAttackMenu::prepareRun(-1));
    EXPECT_EQ(game->gameNo, 3);
}

TEST_F(SceneTimeAttackMenu, RowsShowTheRulesAndTheBestOrADash) {
    newUserDatabaseManager::sharedManager()->updateBestTimeAttackWithGameNo(2, 3);
    sceneTimeAttackMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const auto& rows = menu->rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].nameLabel->getString(), "4x4 Attack");
    const char* rules = "Solve the each level during %dsecs. (More:%dsecs)";
    // The values go into the %d marks in order: row 0 gets 4 seconds for a board and 20 in
    // reserve.
    EXPECT_EQ(rows[0].descLabel->getString(), localizedFill(rules, {"4", "20"}));
    EXPECT_EQ(rows[4].nameLabel->getString(), "8x8 Attack");
    EXPECT_EQ(rows[4].descLabel->getString(), localizedFill(rules, {"32", "60"}));
    // The line above fills the text with the same helper, so a helper that left the marks unfilled
    // could go unnoticed there. Looking for the number itself rules that out.
    EXPECT_NE(rows[4].descLabel->getString().find("32"), std::string::npos);
    for (int i = 0; i < 5; ++i) {
        // Only row 2 has a stored best, namely 3. The other rows show a dash and not a zero.
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].progressLabel->getString(), i == 2 ? "3 Lv" : "-") << i;
    }
    // Rows run down from below the title, one row height apart.
    EXPECT_GT(centreOf(rows[0].item).y, centreOf(rows[1].item).y);
    EXPECT_FLOAT_EQ(centreOf(rows[0].item).y - centreOf(rows[1].item).y, sceneTimeAttackMenu::kRowHeight);
}

// The rules of the longer clocks (6x6 and up) are the longest texts; in
// every language they end short of the row picture's ">".
TEST_F(SceneTimeAttackMenu, RowRulesEndShortOfTheArrow) {
    for (TavrixLanguageType language : {LANGUAGE_ENGLISH, LANGUAGE_KOREAN, LANGUAGE_JAPANESE}) {
        LocalizeManager::getInstance()->setSelectLanguage(language);
        sceneTimeAttackMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        for (const auto& row : menu->rows()) {
            const qz::Label* desc = row.descLabel;
            ASSERT_NE(desc->getParent(), nullptr);
            const float backWidth = desc->getParent()->getContentSize().width;
            // The content size is the unscaled one, so the width is multiplied by the scale. A
            // text at x 20 that is 500 wide ends at 420 when scaled to 0.8.
            const float end = desc->getPositionX() + desc->getContentSize().width * desc->getScaleX();
            EXPECT_LE(end, backWidth - gamePackCell::kArrowInset)
                << language << " row " << row.index << ": " << desc->getString();
            EXPECT_LE(desc->getScale(), 0.9f);
            // The upper limit alone would be met by shrinking a text to nothing, so the scale has
            // a lower limit too.
            EXPECT_GT(desc->getScale(), 0.6f) << "still readable";
        }
        harness.step();
        EXPECT_TRUE(harness.saveFrame(
            gamescene_test::screenshotPath("time_attack_menu_" + std::to_string(language) + ".png")));
    }
    LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
}

TEST_F(SceneTimeAttackMenu, RunSolvesBoardsRunsOutAndShowsItsBestInTheMenu) {
    sceneGame* run = startRun(0);
    solveBoards(2);
    EXPECT_EQ(game->levelNo, 2);
    EXPECT_EQ(sceneGame::_this, run) << "a solved board goes straight to the next, in the same scene";
    // Titles count from 1 while levelNo counts from 0, so two solved boards lead to level 3.
    EXPECT_EQ(run->getTitleLabel()->getString(), "Level 3");
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
    // The clock of a solved board stops; only the open board spends.
    EXPECT_DOUBLE_EQ(game->reserveTime, 20.0);

    runOutOfTime();
    popupLayerTimeOver* popup = timeOverPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel->getString(), "New Record!");
    EXPECT_EQ(popup->line1Label->getString(), "Boards solved: 2");
    // The best is already stored while the popup is showing, before the player has chosen how to
    // leave it.
    EXPECT_EQ(newUserDatabaseManager::sharedManager()->getBestTimeAttackGameNo(0), 2);
    // Under the popup neither the buttons of the scene nor the board may react, or the finished
    // run could be played on.
    EXPECT_FALSE(run->getHudMenu()->isEnabled());
    EXPECT_TRUE(run->getBoardLayer()->isInputBlocked());

    harness.tap(centreOf(popup->getQuitButton()));
    fadeOver();
    sceneTimeAttackMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->rows()[0].progressLabel->getString(), "2 Lv");
    EXPECT_EQ(menu->rows()[1].progressLabel->getString(), "-");
}

TEST_F(SceneTimeAttackMenu, OnlyAStrictlyGreaterCountIsANewBest) {
    const struct {
        int stored;
        int solved;
        const char* title;
        const char* bestLine;
        int bestAfter;
    } cases[] = {
        {0, 0, "Timeover!", "(Best : %d)", 0},  // a first run with nothing solved
        {1, 1, "Timeover!", "(Best : %d)", 1},  // equal to the best
        {2, 1, "Timeover!", "(Best : %d)", 2},  // fewer
        {1, 2, "New Record!", "", 2},           // more
    };
    for (const auto& c : cases) {
        // Makes one number of the case: 21 stands for a stored best of 2 and 1 board solved.
        SCOPED_TRACE(c.stored * 10 + c.solved);
        newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
        // Sets the best for this pass whatever the pass before it left. The last case relies on
        // that: the one before ends with a best of 2, and this must bring it down to 1 for 2
        // boards to be a new record.
        store->updateBestTimeAttackWithGameNo(0, c.stored);
        startRun(0);
        solveBoards(c.solved);
        runOutOfTime();
        popupLayerTimeOver* popup = timeOverPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->titleLabel->getString(), localizedText(c.title));
        EXPECT_EQ(
            popup->line2Label->getString(),
            *c.bestLine == '\0' ? std::string() : localizedFill(c.bestLine, {std::to_string(c.bestAfter)}));
        EXPECT_EQ(store->getBestTimeAttackGameNo(0), c.bestAfter);
        harness.tap(centreOf(popup->getQuitButton()));
        fadeOver();
        ASSERT_NE(shownMenu(), nullptr);
    }
}

TEST_F(SceneTimeAttackMenu, ShakeDrawsANewBoardAndKeepsTheRunGoing) {
    sceneGame* run = startRun(1);
    layerCells* board = run->getBoardLayer();
    int draws = 0;
    // Counts the draws and returns 0, 1, 2 and so on, which makes the choice of board repeatable
    // and shows how often it was made.
    board->model().setRandomSource([&draws] { return static_cast<std::uint32_t>(draws++); });
    drawLevel(false, 5);
    // There must be something on the board for the shake to clear; on an empty one the check for 0
    // below would mean nothing.
    ASSERT_GT(board->model().filledCount(), 1);
    run->clickHint(nullptr);
    EXPECT_EQ(run->getHintsUsed(), 1);
    // Lets a second pass, so that a clock set back to zero by the shake would differ clearly from
    // the value kept here.
    harness.advance(1.0f);
    const double clock = board->getElapsedTime();
    const double reserve = game->reserveTime;

    harness.tap(centreOf(run->getRefreshItem()));
    EXPECT_EQ(draws, 1) << "a new row was drawn for the board";
    EXPECT_EQ(run->getBoardLayer(), board) << "the same board layer, with new content";
    EXPECT_EQ(board->model().filledCount(), 0);
    EXPECT_EQ(run->getHintsUsed(), 0);
    EXPECT_EQ(game->levelNo, 0) << "shaking solves nothing and ends nothing";
    // The tap takes some frames in which the clock runs on, hence the small tolerance. The reserve
    // has to stay exactly the same.
    EXPECT_NEAR(board->getElapsedTime(), clock, 0.05);
    EXPECT_DOUBLE_EQ(game->reserveTime, reserve);
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
}

TEST_F(SceneTimeAttackMenu, BackFromARunAndFromTheMenu) {
    struct Case {
        bool key;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        sceneGame* run = startRun(0);
        if (c.key) {
            harness.pressBack();
        } else {
            harness.tap(centreOf(run->getBackItem()));
        }
        // A second press during the fade starts nothing more.
        harness.pressBack();
        fadeOver();
        ASSERT_NE(shownMenu(), nullptr) << "a run goes back to this menu, not the level select";
    }
    // The count is remembered, since only the exits made from here on matter.
    const int before = mainMenus;
    sceneTimeAttackMenu* menu = shownMenu();
    harness.pressBack();
    EXPECT_EQ(mainMenus, before + 1);
    // The first exit is already under way, so this tap must be ignored even though the counting
    // hook has left the menu on screen.
    harness.tap(centreOf(menu->getBackItem()));
    EXPECT_EQ(mainMenus, before + 1) << "once on its way, the menu leaves once";
}

}  // namespace
