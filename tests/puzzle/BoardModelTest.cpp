/*
 * Checks how a board gets its level and what hints, redraws and restored lines do to it. The map
 * data tests put a fake store behind the board, so they can see which row was asked for and serve
 * broken ones; the others load level strings directly. A line is then drawn by touches, by hints
 * or from a kept path, and path, move count, target ball and recorded events are compared. Loading
 * and clearing are separate steps: new map data leaves the drawn line alone until a refresh.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "TestLevels.h"
#include "game/catalog/GameInfo.h"
#include "puzzle/BoardModel.h"

namespace {

// One call to the level source; the board passes its size as gtype and the row number as num.
struct Request {
    int gtype;
    int num;
};

// A level source that serves one level for every row and records what was
// asked.
struct FakeStore {
    // The data string comes first and data2 second; with fewer than two strings the board refuses
    // the row.
    std::vector<std::string> row;
    std::vector<Request> requests;

    // The returned function captures this store by address, so the store must stay alive and in
    // place while a board may still call it. The tests declare it ahead of the board, which is
    // therefore destroyed first.
    LevelSource source() {
        return [this](int gtype, int num) {
            requests.push_back({gtype, num});
            return row;
        };
    }
};

}  // namespace

TEST(BoardMapData, RegularPlayReadsTheCatalogueRow) {
    FakeStore store{{kLevel4.data, kLevel4.data2}, {}};
    BoardModel board;
    board.setLevelSource(store.source());
    const int page = 0;
    ASSERT_TRUE(board.makeGameMapData({kGameModeRegular, 0, page, 7, getPageBoardSize(0, page)}));
    ASSERT_EQ(store.requests.size(), 1u);
    EXPECT_EQ(store.requests[0].gtype, getPageBoardSize(0, page));
    EXPECT_EQ(store.requests[0].num, getLevelRowNum(0, page, 7));
    EXPECT_TRUE(board.isBuilt());
    EXPECT_EQ(board.cellCount(), 4);
    EXPECT_EQ(board.maxBall(), 3);
    EXPECT_EQ(board.startPos(), (TCELLPOS{0, 0}));
}

TEST(BoardMapData, TimeAttackUsesTheInjectedDraw) {
    FakeStore store{{kLevel4.data, kLevel4.data2}, {}};
    BoardModel board;
    board.setLevelSource(store.source());
    board.setRandomSource([] { return 1000u; });
    ASSERT_TRUE(board.makeGameMapData({kGameModeTimeAttack, 0, 0, 0, 4}));
    ASSERT_EQ(store.requests.size(), 1u);
    // 1000 mod 90 is 10, so row 11 is asked for. The added 1 keeps a draw of 0 or 90 on row 1
    // instead of a row 0.
    EXPECT_EQ(store.requests[0].num, 1000 % 90 + 1);
}

TEST(BoardMapData, LeavesTheLineForRefresh) {
    FakeStore store{{kLevel4.data, kLevel4.data2}, {}};
    BoardModel board;
    board.setLevelSource(store.source());
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    playTouches(board, board.startPos(), "111");
    ASSERT_EQ(board.path().size(), 4u);
    // No random source is set here and none is needed, because the fake store answers every row
    // with the same level.
    ASSERT_TRUE(board.makeGameMapData({kGameModeTimeAttack, 0, 0, 0, 4}));
    EXPECT_EQ(board.path().size(), 4u);
    EXPECT_EQ(board.moveCount(), 3);
    // Refresh is the step that drops the old line; the target goes back to ball 1 because no ball
    // is touched any more.
    board.refresh();
    EXPECT_TRUE(board.path().empty());
    EXPECT_EQ(board.filledCount(), 0);
    EXPECT_EQ(board.moveCount(), 0);
    EXPECT_FALSE(board.line({1, 0}).isOn());
    EXPECT_EQ(board.targetBall(), 1);
}

TEST(BoardMapData, FreshTimeAttackBoardStartsWithoutHints) {
    FakeStore store{{kLevel5.data, kLevel5.data2}, {}};
    BoardModel board;
    board.setLevelSource(store.source());
    board.setRandomSource([] { return 7u; });
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    board.showHint(true);
    // Loads and clears in one call. Unlike a plain refresh it also puts the hint level back to 0,
    // since hints belong to the level that was replaced.
    ASSERT_TRUE(board.refresh2({kGameModeTimeAttack, 0, 0, 0, 5}));
    EXPECT_EQ(store.requests.size(), 1u);
    EXPECT_EQ(board.cellCount(), 5);
    EXPECT_EQ(board.hintLevel(), 0);
    EXPECT_TRUE(board.path().empty());
    EXPECT_EQ(board.targetBall(), 1);
}

TEST(BoardMapData, UnplayableRowsLeaveAnUnbuiltBoard) {
    struct Case {
        const char* what;
        int n;
        std::vector<std::string> row;
    };
    // A 4 x 4 board needs 4 * 4 * 2 = 32 characters of data2, so 31 is one short. The board of 9
    // gets its full 9 * 9 * 2 = 162 characters, so the length cannot be what refuses it.
    const Case cases[] = {
        {"missing row", 4, {}},
        {"row with one string", 4, {kLevel4.data}},
        {"short data", 4, {"00000", kLevel4.data2}},
        {"short data2", 4, {kLevel4.data, std::string(kLevel4.data2).substr(0, 31)}},
        {"junk digits", 4, {kLevel4.data, "0x" + std::string(kLevel4.data2).substr(2)}},
        {"board of 3", 3, {kLevel4.data, kLevel4.data2}},
        {"board of 9", 9, {kLevel4.data, std::string(162, '0')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStore store{c.row, {}};
        BoardModel board;
        board.setLevelSource(store.source());
        // A playable level goes in first, so a refusal has to take down a built board and not just
        // leave a new one unbuilt.
        ASSERT_TRUE(loadTestLevel(board, kLevel4));
        EXPECT_FALSE(board.makeGameMapData({kGameModeTimeAttack, 0, 0, 0, c.n}));
        EXPECT_FALSE(board.isBuilt());
        // An unbuilt board ignores the player and the hint button.
        EXPECT_FALSE(board.onTouchBegan({0, 0}));
        board.showHint(true);
        EXPECT_TRUE(board.path().empty());
    }
}

TEST(BoardModel, TotalsAndPercentage) {
    BoardModel board;
    ASSERT_TRUE(loadTestLevel(board, kLevel6Bridges));
    // 36 cells plus a second pass over each of the two bridges.
    EXPECT_EQ(board.totalPasses(), 38);
    EXPECT_EQ(board.percentage(), 0);
    // 19 cells once and no bridge twice: from ball 1 up to (3,3), then down
    // the fourth column instead of over the bridge.
    const std::string moves = std::string(board.solution()).substr(0, 14) + "4114";
    // 14 stored moves and 4 others make 18. Ball 1 costs no move but is a pass, so 19 of 38 passes
    // are done, which is 50 percent.
    EXPECT_EQ(playTouches(board, board.startPos(), moves), 18);
    EXPECT_EQ(board.filledCount(), 19);
    EXPECT_EQ(board.bridgeMadeCount(), 0);
    EXPECT_EQ(board.percentage(), 50);
}

TEST(BoardModel, RefreshClearsTheLineButKeepsHints) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel5));
    board.showHint(true);
    ASSERT_GT(board.path().size(), 1u);
    rec.clear();
    board.refresh();
    EXPECT_TRUE(board.path().empty());
    EXPECT_EQ(board.hintLevel(), 1);
    EXPECT_EQ(board.lastDir(), kDirNone);
    // The pulse leaves the old target and goes to ball 1.
    ASSERT_EQ(rec.ballNotis.size(), 2u);
    // The first hint draws 8 steps on this level, past ball 2, so ball 3 was the target when the
    // line went.
    EXPECT_EQ(rec.ballNotis[0], std::make_pair(3, false));
    EXPECT_EQ(rec.ballNotis[1], std::make_pair(1, true));
}

TEST(BoardHint, StepsGrowInThirdsAndNeverFinish) {
    struct Case {
        const char* what;
        TestLevel level;
        int steps[4];
    };
    // One hint is worth a third of the passes, rounded down: 25 / 3 = 8 and 38 / 3 = 12. Later
    // hints draw two and three times that, but at most two less than the passes, so 24 becomes 23
    // and a fourth hint adds nothing.
    const Case cases[] = {
        {"5 x 5", kLevel5, {8, 16, 23, 23}},
        {"6 x 6, two bridges", kLevel6Bridges, {12, 24, 36, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingListener rec;
        BoardModel board;
        board.setListener(&rec);
        ASSERT_TRUE(loadTestLevel(board, c.level));
        for (int hint = 0; hint < 4; ++hint) {
            // Each call draws the line again from ball 1. The move count is thus the whole hint,
            // while the step sounds add up over the calls, to 8 + 16 + 23 + 23 = 70 on the 5 x 5
            // board.
            board.showHint(true);
            EXPECT_EQ(board.hintLevel(), hint + 1);
            EXPECT_EQ(board.moveCount(), c.steps[hint]);
            EXPECT_EQ(board.getSolveArrCnt(), c.steps[hint] + 1);
            EXPECT_FALSE(board.touchActive());
            EXPECT_FALSE(board.isSolved());
        }
        EXPECT_EQ(rec.clears, 0);
        // The hinted line goes through the ordinary rules, sounds included.
        EXPECT_EQ(rec.countEffect(kEffectStep), c.steps[0] + c.steps[1] + c.steps[2] + c.steps[3]);
    }
}

TEST(BoardHint, RedrawTakesNothing) {
    BoardModel board;
    ASSERT_TRUE(loadTestLevel(board, kLevel5));
    for (int i = 0; i < 3; ++i) {
        board.showHint(true);
    }
    const std::vector<TCELLPOS> hinted = board.path();
    playTouches(board, board.path().back(), "3");  // the player takes a move back
    board.showHint(false);
    EXPECT_EQ(board.hintLevel(), 3);
    EXPECT_EQ(board.moveCount(), 23);
    EXPECT_EQ(board.path(), hinted);
}

TEST(BoardHint, RedrawBeforeAnyHintLeavesBallOne) {
    BoardModel board;
    ASSERT_TRUE(loadTestLevel(board, kLevel5));
    playTouches(board, board.startPos(), "1113");
    // Level 0 asks for no steps but still touches ball 1. The path therefore holds one cell and
    // ball 2 is due, where a refresh would leave an empty path and ball 1 due.
    board.showHint(false);
    EXPECT_EQ(board.hintLevel(), 0);
    ASSERT_EQ(board.path().size(), 1u);
    EXPECT_EQ(board.path().back(), board.ballPos(1));
    EXPECT_EQ(board.moveCount(), 0);
    EXPECT_EQ(board.targetBall(), 2);
}

TEST(BoardHint, FinishingAHintedLineIsPerfect) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel6Bridges));
    board.showHint(true);
    board.showHint(true);
    const int hinted = board.moveCount();
    // Two hints make 24 moves without a take-back, so the move count is also the index of the next
    // solution character.
    playTouches(board, board.path().back(), board.solution().substr(static_cast<std::size_t>(hinted)));
    EXPECT_EQ(rec.clears, 1);
    EXPECT_TRUE(board.isPerfect());
}

TEST(BoardHint, ShortSolutionStopsWhereItEnds) {
    BoardModel board;
    // Six characters stand before the moves, which leaves three steps right and one up. The hint
    // asks for 16 / 3 = 5 steps and has to stop at the end of the string.
    ASSERT_TRUE(board.loadLevelStrings(kLevel4.size, "0000001113", kLevel4.data2));
    board.refresh();
    board.showHint(true);  // five steps asked, four stored
    EXPECT_EQ(board.moveCount(), 4);
    EXPECT_EQ(board.path().back(), (TCELLPOS{3, 1}));
}

TEST(BoardHint, NeverRunsPastTheLastBall) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    // A stored solution that reaches ball 3 at (0, 3) after three steps and
    // goes on: the line must end there, unfinished, not run on.
    ASSERT_TRUE(board.loadLevelStrings(kLevel4.size, "0000003331444", kLevel4.data2));
    board.refresh();
    board.showHint(true);
    EXPECT_EQ(board.path().size(), 4u);
    EXPECT_EQ(board.path().back(), board.ballPos(3));
    EXPECT_FALSE(board.touchActive());
    EXPECT_FALSE(board.isSolved());
    EXPECT_EQ(rec.countEffect(kEffectFail), 1);
}

TEST(BoardHint, AnyHintLevelStopsOneMoveShort) {
    BoardModel board;
    ASSERT_TRUE(loadTestLevel(board, kLevel5));
    // This level times 8 steps does not fit an int, yet the line must still come out at the cap of
    // 25 - 2 = 23 moves.
    board.setHintLevel(std::numeric_limits<int>::max());
    board.showHint(false);
    EXPECT_EQ(board.moveCount(), board.totalPasses() - 2);
    EXPECT_FALSE(board.isSolved());
}

// A line kept from an earlier visit comes back as it was (across a bridge
// too), with the player's move count; one the rules refuse, or one that
// would complete the board, leaves it empty and clears nothing.
TEST(BoardRestore, DrawsAKeptLineAgainOrNothing) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel6Bridges));
    const int half = static_cast<int>(board.solution().size()) / 2;
    board.playSolution(half, false);
    const std::vector<TCELLPOS> kept = board.path();
    board.refresh();
    // 38 passes take 37 moves, so half is 18. A count of 21 is kept as given, since take-backs can
    // make it larger than the steps; the 0 further down is raised to 18.
    ASSERT_TRUE(board.restoreLine(kept, half + 3));
    EXPECT_EQ(board.path(), kept);
    EXPECT_EQ(board.moveCount(), half + 3);
    EXPECT_FALSE(board.touchActive());
    board.refresh();
    ASSERT_TRUE(board.restoreLine(kept, 0));
    EXPECT_EQ(board.moveCount(), half) << "never fewer moves than steps";

    board.playSolution(-1, false);
    std::vector<TCELLPOS> whole = board.path();
    whole.pop_back();  // a complete line, but for the clear it would make
    board.refresh();
    std::vector<TCELLPOS> full = whole;
    full.push_back(board.ballPos(board.maxBall()));
    // Playing the whole solution above may have reported a clear; only one caused by a restore
    // should count from here.
    rec.clears = 0;

    std::vector<TCELLPOS> gap = kept;
    gap.erase(gap.begin() + 1);
    const std::vector<TCELLPOS> notFromBallOne(kept.begin() + 1, kept.end());
    const std::vector<TCELLPOS> offBoard = {kept[0], TCELLPOS{kept[0].x, -1}};
    // A refusal may come late: full is good up to its last cell, and the cells before it must not
    // stay on the board either.
    for (const auto& refused : {gap, notFromBallOne, offBoard, full, std::vector<TCELLPOS>{}}) {
        board.refresh();
        EXPECT_FALSE(board.restoreLine(refused, 5)) << refused.size();
        EXPECT_TRUE(board.path().empty()) << refused.size();
        EXPECT_EQ(board.moveCount(), 0) << refused.size();
    }
    EXPECT_EQ(rec.clears, 0);
}
