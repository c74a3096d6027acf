// Scripted play on the game screen: touches and key presses injected through
// the engine's event dispatcher, frames stepped, and what the game stored,
// showed and opened checked afterwards.
#include <gtest/gtest.h>

#include "CommonSrc3/_common/PlatformManager.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "popups/popupLayerMoreHint.h"
#include "popups/popupLayerTimeOver.h"
#include "popups/toastMgr.h"
#include "tests/common/HostFakes.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;
using gamescene_test::Place;

// Plays the game screen through taps and key presses and checks three things: what was stored,
// what the screen shows and which popup opened. Regular levels are set up with playRegular, while
// time attack tests fill in the game's mode, board size and level by hand. Both must happen before
// openScene, since the screen is built from that state. After an action, frames are stepped so
// that popups, board changes and captures can take place. Singletons hold the stars, hints,
// records and popups, so tests set or note their values before acting.
class SceneGame : public GameSceneFixture {
  protected:
    gameSolve stored(int pack, int page, int level) const {
        return newUserDatabaseManager::sharedManager()->getBestMoveAndDurWithGameNo(pack, page, level);
    }
    void tapItem(const qz::MenuItemSprite* item) { harness.tap(centreOf(item)); }
};

TEST_F(SceneGame, DrawnLevelOpensThePerfectClearWithTheStoredBest) {
    playRegular(0, 0, 1);
    sceneGame* screen = openScene();
    EXPECT_EQ(screen->getTitleLabel()->getString(), "Level 2");
    EXPECT_EQ(screen->getSizeLabel()->getString(), "4x4");
    EXPECT_EQ(screen->getMarkFrame(), "");
    // Noted before drawing, since the clear itself adds the star.
    const int64_t stars = privateInfo::sharedInfo()->starCount;

    drawLevel();
    popupLayerClear* popup = clearPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(screen->getClearKind(), 0);
    EXPECT_EQ(popup->titleLabel->getString(), "Perfect!");
    EXPECT_EQ(popup->line1Label->getString(), "You completed the level.");
    EXPECT_EQ(popup->line2Label->getString(), screen->getClearText());
    EXPECT_EQ(popup->getFirstText(), "Next Level");
    EXPECT_EQ(popup->getSecondText(), "Play again");
    const gameSolve record = stored(0, 0, 1);
    // The line joins all 16 cells of the 4x4 board, which takes 15 moves from the first cell.
    EXPECT_EQ(record.bestmove, 15);
    EXPECT_EQ(record.perfect, 1);
    EXPECT_EQ(screen->getMarkFrame(), "mark_star");
    EXPECT_EQ(screen->getMarkSprite()->getOpacity(), sceneGame::kMarkOpacity);
    // A first perfect earns one star, and it flies.
    EXPECT_TRUE(popup->starEarned);
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, stars + 1);
    EXPECT_NE(popup->getFlyingStar(), nullptr);
    // The screen is held while the popup is up.
    EXPECT_FALSE(screen->getHudMenu()->isEnabled());
    EXPECT_TRUE(screen->getBoardLayer()->isInputBlocked());
}

TEST_F(SceneGame, TakeBackMakesTheClearNotPerfect) {
    playRegular(0, 0, 1);
    sceneGame* screen = openScene();
    const int64_t stars = privateInfo::sharedInfo()->starCount;
    // The true makes the drawing take a step back on the way. The level still ends solved, but
    // that is enough to lose the perfect mark and the star.
    drawLevel(true);
    popupLayerClear* popup = clearPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(screen->getClearKind(), 1);
    EXPECT_EQ(popup->titleLabel->getString(), "Level complete!");
    EXPECT_EQ(stored(0, 0, 1).perfect, 0);
    EXPECT_EQ(screen->getMarkFrame(), "mark_check");
    EXPECT_FALSE(popup->starEarned);
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, stars);
}

TEST_F(SceneGame, NextLevelFromThePopupOpensTheFollowingBoard) {
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    drawLevel();
    popupLayerClear* popup = clearPopup();
    ASSERT_NE(popup, nullptr);
    tapItem(popup->getFirstButton());
    harness.step();
    EXPECT_EQ(game->levelNo, 1);
    EXPECT_EQ(screen->getTitleLabel()->getString(), "Level 2");
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
    EXPECT_TRUE(screen->getHudMenu()->isEnabled());
    EXPECT_FALSE(screen->getBoardLayer()->isInputBlocked());
    // The clear counted towards the review prompt.
    EXPECT_EQ(privateInfo::sharedInfo()->reviewCounter, 1);
}

TEST_F(SceneGame, PreviousAndNextAreDimmedAtTheEdgesAndTheLock) {
    const struct {
        Place place;
        int lockedBefore;  // a level set locked, or -1
        bool prev;
        bool next;
    } cases[] = {
        {{0, 0, 0}, -1, false, true},   // first level of a pack
        {{0, 3, 29}, -1, true, false},  // last level of a pack
        {{0, 1, 4}, -1, true, true},    // anywhere in between
        {{2, 0, 0}, -1, false, false},  // must-solve pack: nothing solved, held here
        {{2, 0, 6}, 5, false, false},   // predecessor locked, past the lock limit
    };
    // The lock is set after the level is chosen and before the screen opens, because the buttons
    // are checked as the new screen shows them.
    for (const auto& c : cases) {
        playRegular(c.place.pack, c.place.page, c.place.level);
        if (c.lockedBefore >= 0) {
            levelType[c.lockedBefore] = 3;
        }
        sceneGame* screen = openScene();
        // Gives the level's index in its pack for the failure message, at 30 levels a page: page
        // 3, level 29 is 3 * 30 + 29 = 119.
        const int i = c.place.page * 30 + c.place.level;
        EXPECT_EQ(screen->getPrevItem()->isEnabled(), c.prev) << i;
        // A button that is off must also look it, so state and opacity are checked together.
        EXPECT_EQ(screen->getPrevItem()->getOpacity(), c.prev ? 255 : sceneGame::kDimmedOpacity) << i;
        EXPECT_EQ(screen->getNextItem()->isEnabled(), c.next) << i;
        EXPECT_EQ(screen->getNextItem()->getOpacity(), c.next ? 255 : sceneGame::kDimmedOpacity) << i;
    }
}

TEST_F(SceneGame, FourthHintPressRedrawsWithoutTakingAHint) {
    playRegular(0, 0, 0);
    privateInfo::sharedInfo()->hintCount = 5;
    sceneGame* screen = openScene();
    // The first three presses spend one hint each, 5 - 3 = 2. The fourth finds all three hints of
    // the level already used and spends nothing.
    for (int press = 1; press <= 4; ++press) {
        tapItem(screen->getHintItem());
        harness.step();
    }
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 2);
    EXPECT_EQ(screen->getHintsUsed(), 3);
    EXPECT_EQ(screen->getBoardLayer()->model().hintLevel(), 3);
    EXPECT_EQ(screen->getHintLabel()->getString(), "+2");
    EXPECT_EQ(screen->getHintItem()->getOpacity(), sceneGame::kDimmedOpacity);
    EXPECT_EQ(screen->getHintLabel()->getDisplayedOpacity(), sceneGame::kDimmedOpacity);
    // The hints drew most of the line.
    EXPECT_GT(screen->getBoardLayer()->getSolveArrCnt(), 1);
}

TEST_F(SceneGame, HintWithNoneLeftOpensMoreHintsAndHoldsTheBoard) {
    playRegular(0, 0, 0);
    privateInfo::sharedInfo()->hintCount = 0;
    sceneGame* screen = openScene();
    tapItem(screen->getHintItem());
    harness.advance(0.3f);
    ASSERT_EQ(_basePopupLayer::_queuePopupLayer.size(), 1u);
    EXPECT_NE(dynamic_cast<popupLayerMoreHint*>(_basePopupLayer::topPopup()), nullptr);
    // The board and the buttons are held separately, so both are checked here and again after the
    // popup has closed.
    EXPECT_TRUE(screen->getBoardLayer()->isInputBlocked());
    EXPECT_FALSE(screen->getHudMenu()->isEnabled());
    EXPECT_EQ(screen->getBoardLayer()->model().hintLevel(), 0);
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, 0);
    // The back key answers the popup, never the screen under it.
    harness.pressBack();
    // Frames have to pass before the popup is gone and the screen is released.
    harness.advance(0.2f);
    EXPECT_FALSE(_basePopupLayer::isPopupAlive());
    EXPECT_FALSE(screen->getBoardLayer()->isInputBlocked());
    EXPECT_TRUE(screen->getHudMenu()->isEnabled());
    // Pressed again, the hint button opens it again.
    tapItem(screen->getHintItem());
    harness.advance(0.3f);
    EXPECT_NE(dynamic_cast<popupLayerMoreHint*>(_basePopupLayer::topPopup()), nullptr);
}

TEST_F(SceneGame, HintOnALevelThatCouldNotBeLoadedTakesNoHintAndOpensNothing) {
    // No level file at all: no level can be loaded.
    gameDataDatabaseManager::setFileAccess(nullptr);
    // Run again once the file access is gone and before a level is chosen, so that the level data
    // is looked for without any file.
    gameDataDatabaseManager::sharedManager()->init();
    playRegular(0, 0, 0);
    // Both outcomes of the hint button are covered: with 10 it could spend a hint, with 0 it could
    // open the more-hints popup. Neither may happen here.
    for (const int64_t hints : {10, 0}) {
        SCOPED_TRACE(hints);
        privateInfo::sharedInfo()->hintCount = hints;
        sceneGame* screen = openScene();
        // The visible message shows that the level really failed to load. Without it the checks
        // below would prove nothing.
        ASSERT_TRUE(screen->getBoardLayer()->getMessageLabel()->isVisible());
        for (int press = 1; press <= 3; ++press) {
            tapItem(screen->getHintItem());
            harness.advance(0.3f);
        }
        EXPECT_EQ(privateInfo::sharedInfo()->hintCount, hints);
        EXPECT_EQ(screen->getHintsUsed(), 0);
        EXPECT_FALSE(_basePopupLayer::isPopupAlive());
        EXPECT_TRUE(screen->getHudMenu()->isEnabled());
    }
}

TEST_F(SceneGame, PreviousAcrossABoardSizeBuildsANewScreen) {
    // Page 1, level 0 is the first 5x5 level, so the one before it is page 0, level 29, on a 4x4
    // board.
    playRegular(0, 1, 0);
    sceneGame* first = openScene();
    EXPECT_EQ(first->getSizeLabel()->getString(), "5x5");
    tapItem(first->getPrevItem());
    harness.advance(0.8f);
    ASSERT_NE(sceneGame::_this, nullptr);
    // The old screen may be gone by now, so its pointer is compared and not followed.
    EXPECT_NE(sceneGame::_this, first);
    EXPECT_EQ(game->pageNo, 0);
    EXPECT_EQ(game->levelNo, 29);
    EXPECT_EQ(game->cellCount, 4);
    // The remembered page moves with the level, so the level select would open on the page now
    // played.
    EXPECT_EQ(privateInfo::sharedInfo()->getPageNoWithGameNo(0), 0);
    EXPECT_EQ(sceneGame::_this->getSizeLabel()->getString(), "4x4");
    EXPECT_EQ(sceneGame::_this->getTitleLabel()->getString(), "Level 30");
    // Popups must be tied to the new screen, not to the one that was replaced.
    EXPECT_EQ(popupBaseLayer::gameMenuOwner, sceneGame::_this);
}

TEST_F(SceneGame, NextAcrossAPageKeepsTheScreenAndSetsTheNewSize) {
    playRegular(0, 0, 29);
    sceneGame* screen = openScene();
    tapItem(screen->getNextItem());
    waitForBoard();
    // Going forward into a new size keeps the screen, unlike going back, and only the board and
    // labels change.
    EXPECT_EQ(sceneGame::_this, screen);
    EXPECT_EQ(game->pageNo, 1);
    EXPECT_EQ(game->levelNo, 0);
    EXPECT_EQ(game->cellCount, 5);
    EXPECT_EQ(privateInfo::sharedInfo()->getPageNoWithGameNo(0), 1);
    EXPECT_EQ(screen->getSizeLabel()->getString(), "5x5");
}

TEST_F(SceneGame, MustSolvePackHoldsNextAtTheFirstUnsolvedLevel) {
    playRegular(2, 0, 0);
    // Set after playRegular and before the screen opens, so that level index 4 is the limit in
    // force.
    game->lockLimit = 4;
    sceneGame* screen = openScene();
    // From index 9 the next level would be 10, but the lock limit sends the player back to 4.
    game->levelNo = 9;
    screen->nextGame();
    EXPECT_EQ(game->pageNo, 0);
    EXPECT_EQ(game->levelNo, 4);
}

TEST_F(SceneGame, TimeOverKeepsOnlyABetterRun) {
    const struct {
        int storedBest;
        int solved;
        int expected;
    } cases[] = {{2, 5, 5}, {5, 5, 5}, {7, 3, 7}};
    // The stored bests rise from case to case, so each is written over an equal or lower one: 5
    // over 5, then 7 over 5.
    for (const auto& c : cases) {
        newUserDatabaseManager::sharedManager()->updateBestTimeAttackWithGameNo(0, c.storedBest);
        game->gameMode = kGameModeTimeAttack;
        game->gameNo = 0;
        game->setCellSize(4);
        // In time attack the level index doubles as the number of boards solved, so index 5 shows
        // "Boards solved: 5".
        game->levelNo = c.solved;
        sceneGame* screen = openScene();
        EXPECT_FALSE(screen->getPrevItem()->isEnabled());
        EXPECT_FALSE(screen->getNextItem()->isEnabled());
        screen->gameTimeOver();
        EXPECT_EQ(newUserDatabaseManager::sharedManager()->getBestTimeAttackGameNo(0), c.expected);
        popupLayerTimeOver* popup = nullptr;
        // Walks the whole queue, as the popup need not be on top, and keeps the first one of the
        // right type.
        for (_basePopupLayer* open : _basePopupLayer::_queuePopupLayer) {
            popup = popup != nullptr ? popup : dynamic_cast<popupLayerTimeOver*>(open);
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->line1Label->getString(), "Boards solved: " + std::to_string(c.solved));
        EXPECT_TRUE(screen->getBoardLayer()->isInputBlocked());
        // Closed before the next case opens its own screen, so the search there does not meet this
        // popup.
        popup->onClose();
    }
}

TEST_F(SceneGame, TimeAttackClearGoesStraightToTheNextBoard) {
    game->gameMode = kGameModeTimeAttack;
    game->gameNo = 0;
    game->setCellSize(4);
    // Both times are filled so that the run is still going when the line is finished.
    game->boardTime = 30;
    game->reserveTime = 30;
    game->levelNo = 0;
    sceneGame* screen = openScene();
    // Kept to be compared with the layer after the clear, which must be a new one.
    layerCells* firstBoard = screen->getBoardLayer();
    drawLevel();
    harness.step();
    EXPECT_EQ(game->levelNo, 1);
    EXPECT_NE(screen->getBoardLayer(), firstBoard);
    EXPECT_EQ(screen->getTitleLabel()->getString(), "Level 2");
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
}

TEST_F(SceneGame, TimeAttackShakeDealsANewBoardAndHintsStartAgain) {
    game->gameMode = kGameModeTimeAttack;
    game->gameNo = 0;
    game->setCellSize(4);
    game->boardTime = 30;
    game->levelNo = 0;
    privateInfo::sharedInfo()->hintCount = 5;
    sceneGame* screen = openScene();
    layerCells* board = screen->getBoardLayer();
    tapItem(screen->getHintItem());
    // A hint is used and drawn first, so the new deal has a count, a hint level and a line to
    // reset.
    EXPECT_EQ(screen->getHintsUsed(), 1);
    EXPECT_GT(board->getSolveArrCnt(), 1);
    // In time attack this button deals a new board, which sets the hints used back to 0. The level
    // index stays, as nothing was solved.
    tapItem(screen->getRefreshItem());
    EXPECT_EQ(screen->getHintsUsed(), 0);
    EXPECT_EQ(screen->getBoardLayer(), board);  // the same layer deals again
    EXPECT_EQ(board->model().hintLevel(), 0);
    EXPECT_LE(board->getSolveArrCnt(), 1);
    EXPECT_EQ(game->levelNo, 0);
}

TEST_F(SceneGame, ShareWithoutNetworkOnlyExplains) {
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    screen->sendBrag(nullptr);
    harness.step();
    popupAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageLabel->getString(),
              LocalizeManager::getInstance()->getString("alert_msg_needs_network", nullptr));
    // An empty path means that no picture was taken before the network check stopped the share.
    EXPECT_EQ(screen->getSharePath(), "");
}

TEST_F(SceneGame, ShareKeptOnTheMachineNeedsNoNetwork) {
    host_test::InstalledHost host;  // the desktop's pictures folder, offline
    // This capability lets the share go ahead with the network off.
    host.offered = {HostBridge::Capability::OfflineShare};
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    screen->sendBrag(nullptr);
    harness.step(2);
    EXPECT_EQ(openAlert(), nullptr);
    // Asserted, since the lines below read the first call and there must be one.
    ASSERT_EQ(host.calls.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(host.calls[0].rfind("share ", 0), 0u) << host.calls[0];
    EXPECT_NE(host.calls[0].find(screen->getSharePath()), std::string::npos);
    EXPECT_FALSE(screen->getSharePath().empty());
}

TEST_F(SceneGame, ShareCapturesOnceAndSendsThatPictureAgain) {
    PlatformManager::getInstance()->setNetworkAvailable(true);
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    // A plain node serves as the share button. It joins the screen so that it is part of the scene
    // while the capture runs.
    qz::Node* button = qz::Node::create();
    screen->addChild(button);
    screen->sendBrag(button);
    // Hidden at once, before any frame is drawn, so that the button is not in the picture. It
    // comes back after the capture.
    EXPECT_FALSE(button->isVisible());
    harness.step(2);
    EXPECT_TRUE(button->isVisible());
    const std::string first = screen->getSharePath();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(std::filesystem::exists(first));
    // Deleting the file makes a second capture visible: a new one would put the file back, while
    // sending the same picture again leaves it missing.
    std::filesystem::remove(first);
    screen->sendBrag(button);
    harness.step(2);
    EXPECT_EQ(screen->getSharePath(), first);
    EXPECT_FALSE(std::filesystem::exists(first));  // no second capture
    // The platform manager is shared between tests, and others here expect to start without a
    // network.
    PlatformManager::getInstance()->setNetworkAvailable(false);
}

// A toast (the share's, the store's) stands above the bottom row of
// buttons, which it would otherwise hide.
TEST_F(SceneGame, ToastsStayClearOfTheBottomButtons) {
    playRegular(0, 0, 0);
    sceneGame* screen = openScene();
    // Text on two lines makes the toast taller than a single line would, which is harder on the
    // space above the buttons.
    toastMgr::getInstance()->showToast("The picture was saved to:\n~/Pictures/Bridgeline/", 3.0f);
    harness.step(2);
    const qz::Node* box = nullptr;
    // The toast is a direct child of the running scene, not of the game screen, and is found by
    // its z order.
    for (qz::Node* child : harness.director()->getRunningScene()->getChildren()) {
        if (child->getLocalZOrder() == toastMgr::kToastZ) {
            box = child;
        }
    }
    ASSERT_NE(box, nullptr);
    for (const qz::Node* button :
         {screen->getHintItem(), screen->getPrevItem(), screen->getRefreshItem(), screen->getNextItem()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_GE(box->getBoundingBox().getMinY(), button->getBoundingBox().getMaxY());
    }
    // The toast manager outlives the test, so its toast is removed here.
    toastMgr::getInstance()->clear();
}

}  // namespace
