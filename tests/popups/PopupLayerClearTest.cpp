// The level-clear popup over the game screen, reached by drawing a level with
// injected touches: its texts by kind, the star, the end of a size page, its
// buttons and its back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "CommonSrc3/_common/PlatformManager.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "tests/common/HostFakes.h"
#include "tests/scenes/MenuFixture.h"

namespace {

using menus_test::MenuFixture;

class PopupLayerClear : public MenuFixture {
  protected:
    // Plays a level through, from choosing it to drawing it, and hands back the popup this brings
    // up. The order matters: the level is chosen before the scene opens, and the scene must be
    // open to be drawn on.
    popupLayerClear* solve(int pack, int page, int level) {
        playRegular(pack, page, level);
        openScene();
        drawLevel();
        return clearPopup();
    }
};

// Levels count from 0, so 29 is the thirtieth and last of its page.
TEST_F(PopupLayerClear, LastLevelOfAPackCongratulatesWithoutAStar) {
    const int64_t stars = privateInfo::sharedInfo()->starCount;
    popupLayerClear* popup = solve(2, 5, 29);
    ASSERT_NE(popup, nullptr);
    // A first perfect, yet kind 2 wins and earns nothing.
    EXPECT_EQ(sceneGame::_this->getClearKind(), 2);
    // The perfect solution is still entered in the records, even though it brings no star.
    EXPECT_EQ(newUserDatabaseManager::sharedManager()->getBestMoveAndDurWithGameNo(2, 5, 29).perfect, 1);
    EXPECT_EQ(popup->titleLabel->getString(), "Congratulations!");
    EXPECT_EQ(popup->line1Label->getString(), "You've reached the end of");
    EXPECT_EQ(popup->line2Label->getString(), "the '5x5 Mania Pack'.");
    EXPECT_EQ(popup->getFirstText(), "Play again");
    EXPECT_EQ(popup->getSecondText(), "Select next pack");
    EXPECT_FALSE(popup->starEarned);
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, stars);
    EXPECT_EQ(popup->getFlyingStar(), nullptr);
    // The next pack is chosen in the pack list.
    harness.tap(centreOf(popup->getSecondButton()));
    // The tap starts a fade, and the pack list is shown once that is over.
    harness.advance(kAfterFade);
    EXPECT_NE(shown<scenePlayGameMenu>(), nullptr);
}

// A clear is progress worth keeping: the host is asked to keep the data.
TEST_F(PopupLayerClear, AClearAsksTheHostToKeepThePlayersData) {
    // Installed before the level is played, to record the calls the clear makes.
    host_test::InstalledHost host;
    ASSERT_NE(solve(0, 0, 0), nullptr);
    // Other calls may be in the list; this one must be there exactly once.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "keepPlayerData"), 1);
}

TEST_F(PopupLayerClear, PerfectOfAnAlreadyPerfectLevelEarnsNoStar) {
    // Puts a perfect result on record first, so that the one drawn below is no longer the first.
    newUserDatabaseManager::sharedManager()->updateBestMoveAndDurWithGameNo(0, 0, 0, 15, 9.0, 1);
    const int64_t stars = privateInfo::sharedInfo()->starCount;
    popupLayerClear* popup = solve(0, 0, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel->getString(), "Perfect!");
    EXPECT_FALSE(popup->starEarned);
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, stars);
    EXPECT_EQ(popup->getFlyingStar(), nullptr);
}

TEST_F(PopupLayerClear, StarIsGrantedOnceForAFirstPerfect) {
    const int64_t stars = privateInfo::sharedInfo()->starCount;
    popupLayerClear* popup = solve(0, 0, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->starEarned);
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, stars + 1);
    // Saved at once: a fresh read of the player's file has it.
    privateInfo reread;
    EXPECT_EQ(reread.starCount, stars + 1);
    // Playing it again perfectly earns nothing more.
    harness.tap(centreOf(popup->getSecondButton()));
    waitForBoard();
    drawLevel();
    popupLayerClear* again = clearPopup();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->titleLabel->getString(), "Perfect!");
    EXPECT_FALSE(again->starEarned);
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, stars + 1);
}

// Page 1 holds 5x5 boards and page 2 holds 6x6, so after the last level the first button leads on
// to page 2 at level 0.
TEST_F(PopupLayerClear, EndOfASizePageOffersTheNextSize) {
    popupLayerClear* popup = solve(0, 1, 29);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel->getString(), "Congratulations!");
    EXPECT_EQ(popup->line1Label->getString(), "You've reached the end of");
    EXPECT_EQ(popup->line2Label->getString(), "5x5 boards.");
    EXPECT_EQ(popup->getFirstText(), "Play 6x6");
    EXPECT_EQ(popup->getSecondText(), "Play again");
    harness.tap(centreOf(popup->getFirstButton()));
    waitForBoard();
    EXPECT_EQ(game->pageNo, 2);
    EXPECT_EQ(game->levelNo, 0);
    EXPECT_EQ(game->cellCount, 6);
    EXPECT_EQ(sceneGame::_this->getSizeLabel()->getString(), "6x6");
    // The popup must not outlive the change of board.
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
}

TEST_F(PopupLayerClear, SameSizedNextPageIsJustTheNextLevel) {
    // "Double Cross" plays two 5x5 pages in a row.
    ASSERT_EQ(getPageBoardSize(5, 1), getPageBoardSize(5, 2));
    playRegular(5, 1, 29);
    game->lockLimit = GameManager::kNoLockLimit;
    openScene();
    // Called directly instead of drawing the board; the text passed in comes back as the popup's
    // second line.
    sceneGame::_this->gameClear(1, "moves:30 time:9.0s(best:9.0s)");
    popupLayerClear* popup = clearPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel->getString(), "Level complete!");
    EXPECT_EQ(popup->line2Label->getString(), "moves:30 time:9.0s(best:9.0s)");
    EXPECT_EQ(popup->getFirstText(), "Next Level");
}

TEST_F(PopupLayerClear, BackKeyLeavesTheGameScreen) {
    popupLayerClear* popup = solve(0, 0, 0);
    ASSERT_NE(popup, nullptr);
    // Back does more than close the popup: after the fade the level menu is shown.
    harness.pressBack();
    harness.advance(kAfterFade);
    EXPECT_NE(shown<sceneLevelMenu>(), nullptr);
}

TEST_F(PopupLayerClear, NoRewardedVideoMeansNoHintButton) {
    popupLayerClear* popup = solve(0, 0, 0);
    ASSERT_NE(popup, nullptr);
    // Without a video to offer, the panel keeps its base height and the remaining buttons stand
    // 100 apart.
    EXPECT_EQ(popup->videoItem, nullptr);
    EXPECT_FLOAT_EQ(popup->panelSize.height, popupLayerClear::kHeight);
    // Buttons at 280, 180 and 80 on the panel.
    EXPECT_FLOAT_EQ(popup->getFirstButton()->getPosition().y, 280.0f);
    EXPECT_FLOAT_EQ(popup->getSecondButton()->getPosition().y, 180.0f);
    EXPECT_FLOAT_EQ(popup->getShareButton()->getPosition().y, 80.0f);
    EXPECT_EQ(popup->getShareButton()->isEnabled(), true);
}

TEST_F(PopupLayerClear, ShareHidesThePanelWhileTheBoardIsCaptured) {
    PlatformManager::getInstance()->setNetworkAvailable(true);
    popupLayerClear* popup = solve(0, 0, 0);
    ASSERT_NE(popup, nullptr);
    harness.tap(centreOf(popup->getShareButton()));
    // The popup is hidden as soon as the button is tapped, so that it does not cover the board in
    // the picture, and is back within two frames.
    EXPECT_FALSE(popup->isVisible());
    harness.step(2);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(sceneGame::_this->getSharePath().empty());
    // The manager is one shared instance, so the setting would otherwise carry over to later
    // tests.
    PlatformManager::getInstance()->setNetworkAvailable(false);
}

}  // namespace
