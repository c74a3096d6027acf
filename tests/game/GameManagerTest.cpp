/*
 * Checks GameManager's board geometry, level locks, sounds, hints, review prompt, sharing and
 * reset at game start. The fixture gives each test a GameManager whose sound ids land in
 * `effects`, and alerts go to a recording presenter whose buttons the test presses. The player
 * state, record store, platform links, network flag and current presenter are shared between
 * tests, so the fixture and StorePage set them up and put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/NoticePresenter.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "data/PlayerCrypto.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "game/GameManager.h"
#include "game/catalog/GameInfo.h"
#include "tests/common/HostFakes.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

using qz::testing::PlatformSandbox;

// The alerts show the texts of the shipped string files, whatever language they load.
std::string localized(const char* key) {
    return LocalizeManager::getInstance()->getString(key, nullptr);
}

// Shows every alert and lets the test press its buttons.
class RecordingPresenter : public NoticePresenter {
  public:
    // Returning true reports the alert as shown, which reviewRequest needs before it can return
    // true itself.
    bool showAlert(const std::string& text, std::vector<NoticeButton> buttons) override {
        texts.push_back(text);
        lastButtons = std::move(buttons);
        return true;
    }
    // Acts on the newest alert alone, since showAlert replaces the buttons while `texts` keeps
    // growing. A type that no button carries does nothing.
    void press(int type) {
        for (NoticeButton& b : lastButtons) {
            if (b.type == type && b.action) {
                b.action();
            }
        }
    }
    std::vector<std::string> texts;
    std::vector<NoticeButton> lastButtons;
};

// A phone's host with the store and a build that names the game's page, for
// the life of the object.
struct StorePage {
    StorePage() {
        host.offered = {HostBridge::Capability::StorePages};
        // Starts from the build's own links, so that only the package differs from them.
        PlatformManager::Links links = PlatformManager::buildLinks();
        links.appPackage = "io.example.game";
        PlatformManager::getInstance()->setLinks(links);
    }
    // The links live in the shared PlatformManager and would otherwise carry over into later
    // tests, including the one that expects no store page.
    ~StorePage() { PlatformManager::getInstance()->setLinks(PlatformManager::buildLinks()); }
    host_test::InstalledHost host;
};

class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        forgetInstalledUID();
        newUserDatabaseManager::sharedManager()->init();
        // The shared object outlives a test, so it is overwritten in place with a state that was
        // not loaded. The pointer stays valid and hintCount starts at 10.
        state = privateInfo::sharedInfo();
        *state = privateInfo(privateInfo::kNoLoad);
        game.setWindowSize(qz::Size(720, 1136));
        game.setEffectPlayer([this](int id) { effects.push_back(id); });
    }
    void TearDown() override {
        // Presenters are locals of the test bodies, so the static pointer must not be kept for the
        // next test.
        NoticePresenter::setCurrent(nullptr);
        PlatformManager::getInstance()->setNetworkAvailable(false);
        forgetInstalledUID();
    }

    // Declared first, so the sandbox is set up before the GameManager and torn down after it.
    PlatformSandbox sandbox;
    GameManager game;
    privateInfo* state = nullptr;
    std::vector<int> effects;
};

TEST_F(GameManagerTest, WideWindowClampsTheBoardToTheDesignWidth) {
    game.setCellSize(5);
    EXPECT_EQ(game.cellCount, 5);
    EXPECT_EQ(game.lineWidth, 2);
    // Five pitches make 634, which fits a board 640 wide rather than the window's 720. A cell is
    // the pitch less one line: 126.8 - 2 = 124.8.
    EXPECT_FLOAT_EQ(game.cellPitch, 126.8f);
    EXPECT_FLOAT_EQ(game.cellSize, 124.8f);
    EXPECT_FLOAT_EQ(game.boardOffsetY, 0.5f);
    EXPECT_FLOAT_EQ(game.boardOffsetX, 2.5f);  // extra 2 + margin 0.5
    EXPECT_DOUBLE_EQ(game.reserveTime, 20.0);
    EXPECT_DOUBLE_EQ(game.boardTime, 3.0);
}

TEST_F(GameManagerTest, CellUnderEachCellCentreIsThatCell) {
    for (float width : {640.0f, 720.0f}) {
        game.setWindowSize(qz::Size(width, 1136));
        game.setGameBoardPos();
        EXPECT_FLOAT_EQ(game.boardCenterY, 568.0f);
        for (int n = 4; n <= 8; ++n) {
            game.setCellSize(n);
            for (int x = 0; x < n; ++x) {
                for (int y = 0; y < n; ++y) {
                    // getScreenPos measures from the board's centre while getCellPos takes a scene
                    // position, so half the window width and boardCenterY are added to make the
                    // round trip.
                    qz::Vec2 centre = game.getScreenPos({x, y});
                    TCELLPOS cell =
                        game.getCellPos(qz::Vec2(width * 0.5f + centre.x, game.boardCenterY + centre.y));
                    EXPECT_EQ(cell, (TCELLPOS{x, y})) << "n=" << n << " w=" << width;
                }
            }
        }
    }
}

TEST_F(GameManagerTest, HalfAPitchOutsideTheGridIsMinusOne) {
    game.setGameBoardPos();
    for (int n = 4; n <= 8; ++n) {
        game.setCellSize(n);
        qz::Vec2 first = game.getScreenPos({0, 0});
        const float sceneX = 360.0f + first.x;
        const float sceneY = game.boardCenterY + first.y;
        // One pitch back from the first cell's centre lies half a pitch outside the grid, at about
        // -0.5 cells. Truncating towards zero would call that cell 0; it has to round down to -1.
        EXPECT_EQ(game.getCellPos(qz::Vec2(sceneX - game.cellPitch, sceneY)).x, -1) << n;
        EXPECT_EQ(game.getCellPos(qz::Vec2(sceneX, sceneY - game.cellPitch)).y, -1) << n;
        // Past the far edge the index is not clamped: on a 4x4 board, four pitches on from column
        // 0 gives 4, so callers must check both ends.
        EXPECT_EQ(game.getCellPos(qz::Vec2(sceneX + n * game.cellPitch, sceneY)).x, n) << n;
    }
}

TEST_F(GameManagerTest, MustSolvePackLocksEveryLevelAfterTheFirstUnsolved) {
    newUserDatabaseManager* store = newUserDatabaseManager::sharedManager();
    for (int level = 0; level < 5; ++level) {
        // On a 4x4 page 16 moves, one per cell, count as solved. The last argument marks a perfect
        // solution.
        store->updateBestMoveAndDurWithGameNo(1, 0, level, 16, 4.0, 0);  // 4x4 page
    }
    store->updateBestMoveAndDurWithGameNo(1, 0, 7, 3, 4.0, 1);   // perfect, few moves
    store->updateBestMoveAndDurWithGameNo(1, 0, 8, 15, 4.0, 0);  // below 4 * 4: unsolved
    store->updateBestMoveAndDurWithGameNo(1, 1, 0, 25, 4.0, 0);  // 5x5 page, solved
    game.gameNo = 1;
    game.makeLevelLock();
    // The limit is the index of the first unsolved level: 0 to 4 are solved, so 5 is open (type 0)
    // and 6 is locked (type 3).
    EXPECT_EQ(game.lockLimit, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(levelType[i], 1) << i;
    }
    EXPECT_EQ(levelType[5], 0);
    EXPECT_EQ(levelType[6], 3);
    // Records beyond the limit keep their own type: the perfect flag gives 2 despite just 3 moves,
    // while level 8 with 15 moves stays locked.
    EXPECT_EQ(levelType[7], 2);
    EXPECT_EQ(levelType[8], 3);
    // Levels are numbered through the pages, 30 to a page, so page 1 level 0 is index 30. Its 25
    // moves meet the 5 * 5 of that page.
    EXPECT_EQ(levelType[30], 1);
    EXPECT_EQ(levelType[119], 3);
}

TEST_F(GameManagerTest, FreePackNeverLocks) {
    // Level 2 is solved while 0 and 1 are not, a gap that would lock levels in a must-solve pack.
    newUserDatabaseManager::sharedManager()->updateBestMoveAndDurWithGameNo(0, 0, 2, 16, 4.0, 0);
    game.gameNo = 0;
    game.makeLevelLock();
    EXPECT_EQ(game.lockLimit, GameManager::kNoLockLimit);
    for (int i = 0; i < 120; ++i) {
        EXPECT_EQ(levelType[i], i == 2 ? 1 : 0) << i;
    }
}

TEST_F(GameManagerTest, ConnectScaleTopsOutAtTheLastNote) {
    // The id is 510 + k up to 529, so k = 19 reaches the last note and k = 20 stays there.
    const std::pair<int, int> cases[] = {{0, 510}, {1, 511}, {18, 528}, {19, 529}, {20, 529}, {25, 529}};
    for (auto [k, id] : cases) {
        effects.clear();
        game.playConnectWithPitch(k);
        EXPECT_EQ(effects, std::vector<int>{id}) << k;
    }
}

TEST_F(GameManagerTest, HintsAddedAreSavedAndOnlyRewardsSound) {
    game.addHintCnt(3);
    EXPECT_EQ(state->hintCount, 13);
    EXPECT_EQ(effects, std::vector<int>{509});
    game.addHintCnt(-1);
    EXPECT_EQ(effects.size(), 1u);
    // A newly built privateInfo loads what was saved, so this proves the write and not just the
    // value in memory: 10 + 3 - 1 = 12.
    EXPECT_EQ(privateInfo().hintCount, 12);
}

TEST_F(GameManagerTest, ReviewPromptComesOnTheFifteenthClearWithNetwork) {
    const StorePage store;
    RecordingPresenter presenter;
    NoticePresenter::setCurrent(&presenter);

    // Without network every clear still counts.
    for (int i = 0; i < 15; ++i) {
        EXPECT_FALSE(game.reviewRequest());
    }
    EXPECT_EQ(state->reviewCounter, 15);
    EXPECT_TRUE(presenter.texts.empty());

    PlatformManager::getInstance()->setNetworkAvailable(true);
    // The sixteenth call asks at once, because the count passed the threshold while there was no
    // network.
    EXPECT_TRUE(game.reviewRequest());
    ASSERT_EQ(presenter.texts.size(), 1u);
    EXPECT_EQ(presenter.texts[0], localized("REVIEW_REQ_MSG"));
    ASSERT_EQ(presenter.lastButtons.size(), 3u);

    presenter.press(5);  // Later
    // Later restarts the count and saves it, so the next prompt takes 15 more clears: 14 refusals,
    // then the alert.
    EXPECT_EQ(privateInfo().reviewCounter, 0);
    for (int i = 0; i < 14; ++i) {
        EXPECT_FALSE(game.reviewRequest());
    }
    EXPECT_TRUE(game.reviewRequest());
    presenter.press(2);  // No
    EXPECT_TRUE(privateInfo().reviewDone);
    EXPECT_FALSE(game.reviewRequest());
    // After No the clears are no longer counted: the counter stays at the 15 it had when the alert
    // came.
    EXPECT_EQ(state->reviewCounter, 15);
}

TEST_F(GameManagerTest, ReviewPromptThatCannotBeShownReportsFalse) {
    const StorePage store;
    PlatformManager::getInstance()->setNetworkAvailable(true);
    state->reviewCounter = 20;
    // The store page and network are there but no presenter is installed, so nothing is shown; the
    // clear still counts, 20 to 21.
    EXPECT_FALSE(game.reviewRequest());
    EXPECT_EQ(state->reviewCounter, 21);
}

// A question whose YES would open nothing is not asked (the desktop).
TEST_F(GameManagerTest, WithoutAStorePageTheReviewIsNeverAsked) {
    RecordingPresenter presenter;
    NoticePresenter::setCurrent(&presenter);
    PlatformManager::getInstance()->setNetworkAvailable(true);
    state->reviewCounter = 20;
    EXPECT_FALSE(game.reviewRequest());
    EXPECT_TRUE(presenter.texts.empty());
    EXPECT_EQ(state->reviewCounter, 21) << "the clears still count";
}

TEST_F(GameManagerTest, FailedShareTellsThePlayer) {
    RecordingPresenter presenter;
    NoticePresenter::setCurrent(&presenter);
    game.realShare("capture.png", "");
    EXPECT_EQ(presenter.texts, std::vector<std::string>{localized("msg_can_not_image_share")});

    const std::string message = GameManager::composeShareMessage("Title", "");
    // rfind from position 0 tests for a prefix, leaving whatever follows unchecked. An empty text
    // is replaced by the localized default, a given one is used as it is.
    EXPECT_EQ(message.rfind("Title\n\n" + localized("MSG_FB_SOLVE_MSG"), 0), 0u) << message;
    EXPECT_EQ(GameManager::composeShareMessage("T", "Solved!").rfind("T\n\nSolved!", 0), 0u);
}

TEST_F(GameManagerTest, StartOfGameResetsThePlayState) {
    game.gameMode = 1;
    game.gameNo = 3;
    game.pageNo = 2;
    game.levelNo = 9;
    game.lockLimit = 44;
    // The values set above all differ from the expected ones, so a field that init2 left alone
    // would show.
    game.init2();
    EXPECT_EQ(game.gameMode, 0);
    EXPECT_EQ(game.gameNo, 0);
    EXPECT_EQ(game.pageNo, 0);
    EXPECT_EQ(game.levelNo, 0);
    EXPECT_EQ(game.lockLimit, 0);
    EXPECT_EQ(game.cellCount, 4);
    EXPECT_FLOAT_EQ(game.boardCenterY, 568.0f);
}

}  // namespace
