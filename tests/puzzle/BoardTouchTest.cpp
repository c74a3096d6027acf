/*
 * Plays touches through the rules and checks path, counts, sounds and colours. Touching down
 * starts at ball 1, resumes at the head, cuts back to a cell of the line or walks straight to a
 * cell in the head's row or column. A drag then goes cell by cell, and stepping onto the
 * second-last cell takes a move back. Reaching the last ball ends the drawing, as a clear on a
 * full board and as a failure otherwise. The fixture's board and recorder are shared by the cases
 * of a test, so load must come before each use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "TestLevels.h"
#include "puzzle/BoardModel.h"

namespace {

class BoardRules : public ::testing::Test {
  protected:
    // Clearing the recorder last drops what loading itself reported, so tests count only their own
    // events. A failed ASSERT in here returns from this helper alone; the calling test still runs
    // on.
    void load(const TestLevel& level) {
        board.setListener(&rec);
        ASSERT_TRUE(loadTestLevel(board, level));
        rec.clear();
    }
    // Needs a loaded level. n moves make a path of n + 1 cells, because ball 1 is on the line
    // before the first move.
    std::string solutionPrefix(std::size_t n) const { return board.solution().substr(0, n); }

    // Declared ahead of the board, so it is destroyed after the board that was given its address.
    RecordingListener rec;
    BoardModel board;
};

}  // namespace

TEST_F(BoardRules, StoredSolutionsClearPerfectly) {
    for (const TestLevel& level : {kLevel4, kLevel5, kLevel6Bridges, kLevelBridgePair}) {
        SCOPED_TRACE(level.data2);
        load(level);
        const int total = board.totalPasses();
        // The touch on ball 1 is a pass without a move, so 16 passes on the 4 x 4 board take 15
        // moves.
        EXPECT_EQ(touchSolution(board), total - 1);
        EXPECT_EQ(rec.clears, 1);
        EXPECT_TRUE(board.isSolved());
        EXPECT_TRUE(board.isPerfect());
        EXPECT_EQ(board.moveCount(), total - 1);
        EXPECT_EQ(board.percentage(), 100);
        EXPECT_EQ(board.bridgeMadeCount(), board.bridgeCount());
        EXPECT_FALSE(board.touchActive());
        EXPECT_EQ(rec.countEffect(kEffectStep), total - 1);
        EXPECT_EQ(rec.countEffect(kEffectFail), 0);
        // Touching ball 1 plays note 0; reaching ball h plays note h - 1.
        std::vector<int> notes;
        for (int k = 0; k < board.maxBall(); ++k) {
            notes.push_back(k);
        }
        EXPECT_EQ(rec.connectNotes, notes);
    }
}

TEST_F(BoardRules, OneTakeBackCostsTwoMovesAndThePerfectMark) {
    load(kLevel4);
    board.onTouchBegan(board.startPos());
    dragMoves(board, "11");
    dragMoves(board, "2");  // back onto the second-last cell
    EXPECT_EQ(board.path().size(), 2u);
    EXPECT_EQ(board.moveCount(), 3);
    EXPECT_EQ(board.lastDir(), kDirRight);
    EXPECT_FALSE(board.line({2, 0}).isOn());
    EXPECT_EQ(board.line({1, 0}).outDirs, 0);
    EXPECT_EQ(rec.countEffect(kEffectBack), 1);
    // The head is on (1,0), where the first solution move leads, so the rest starts at index 1.
    // Three moves so far and 14 more make 17, which is 16 passes plus 1; without the take-back it
    // would be 15.
    dragMoves(board, board.solution().substr(1));
    EXPECT_EQ(rec.clears, 1);
    EXPECT_EQ(board.moveCount(), board.totalPasses() + 1);
    EXPECT_FALSE(board.isPerfect());
}

TEST_F(BoardRules, CutBackCountsTheCellsItRemoves) {
    struct Case {
        const char* what;
        std::size_t touched;  // index in the path of seven cells
        int moves;
        std::size_t length;
        int backSounds;
    };
    // Touching index 4 of 0 to 6 removes two cells, and each removed cell costs a move: 6 + 2 = 8.
    // Going back to ball 1 removes six cells but starts the count again at 0. Each removed cell
    // gives one back sound.
    const Case cases[] = {
        {"head", 6, 6, 7, 0},
        {"third-last cell", 4, 8, 5, 2},
        {"ball 1", 0, 0, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(kLevel4);
        playTouches(board, board.startPos(), solutionPrefix(6));
        const TCELLPOS touched = board.path()[c.touched];
        rec.clear();
        EXPECT_TRUE(board.onTouchBegan(touched));
        EXPECT_EQ(board.moveCount(), c.moves);
        EXPECT_EQ(board.path().size(), c.length);
        EXPECT_EQ(board.path().back(), touched);
        // This line crosses no bridge, so cells filled and path length agree.
        EXPECT_EQ(board.filledCount(), static_cast<int>(c.length));
        EXPECT_TRUE(board.touchActive());
        EXPECT_EQ(rec.countEffect(kEffectBack), c.backSounds);
        EXPECT_EQ(board.line(touched).outDirs, 0);
        board.onTouchEnded();
    }
}

TEST_F(BoardRules, LongCutBackRattlesTenTimes) {
    load(kLevel6Bridges);
    playTouches(board, board.startPos(), solutionPrefix(20));
    ASSERT_EQ(board.moveCount(), 20);
    rec.clear();
    board.onTouchBegan(board.startPos());
    // Twenty cells are removed but the sounds stop at ten, spaced 0.01 apart from 0 to 0.09.
    ASSERT_EQ(rec.effects.size(), 10u);
    for (std::size_t j = 0; j < rec.effects.size(); ++j) {
        EXPECT_EQ(rec.effects[j].id, kEffectBack);
        EXPECT_EQ(rec.effects[j].how, EffectPlay::Delayed);
        EXPECT_FLOAT_EQ(rec.effects[j].delay, 0.01f * static_cast<float>(j));
    }
    EXPECT_EQ(board.moveCount(), 0);
    EXPECT_EQ(board.filledCount(), 1);
    EXPECT_EQ(board.bridgeMadeCount(), 0);
    EXPECT_FALSE(board.line({2, 2}).isOn());
    EXPECT_EQ(board.targetBall(), 2);
}

TEST_F(BoardRules, CutBackPastABallMakesItTheTarget) {
    load(kLevel5);
    playTouches(board, board.startPos(), solutionPrefix(8));  // past ball 2 at (2,2)
    ASSERT_EQ(board.targetBall(), 3);
    board.onTouchBegan({3, 2});  // the cell before ball 2
    EXPECT_EQ(board.targetBall(), 2);
    EXPECT_EQ(board.currentColor(), board.colorFor(2));
    EXPECT_FALSE(board.line({2, 2}).isOn());
    // The direction is again that of the step which entered the new head, not of the steps removed
    // after it.
    EXPECT_EQ(board.lastDir(), kDirUp);
}

TEST_F(BoardRules, BridgeRefusesTurn) {
    load(kLevelBridgePair);
    board.onTouchBegan(board.startPos());
    ASSERT_TRUE(board.onTouchMoved({1, 1}));
    ASSERT_TRUE(board.line({1, 1}).isBridge());
    struct Case {
        const char* what;
        TCELLPOS to;
    };
    // Ball 3 sits just below: the short cut is a turn on the bridge.
    const Case turns[] = {{"down", {1, 0}}, {"up", {1, 2}}};
    for (const Case& c : turns) {
        SCOPED_TRACE(c.what);
        // A single step is asked for directly, so the answer is the rule's own; a drag may report
        // true although a step was refused.
        EXPECT_FALSE(board.touchMoveCellPos(c.to, true, false));
        EXPECT_EQ(board.path().size(), 2u);
        EXPECT_FALSE(board.line(c.to).isOn());
    }
    // Straight on is still open after both refusals, and only the two accepted steps count as
    // moves.
    EXPECT_TRUE(board.touchMoveCellPos({2, 1}, true, false));
    EXPECT_EQ(board.moveCount(), 2);
}

TEST_F(BoardRules, BridgeRefusesReentryAlongItsFirstPass) {
    load(kLevelBridgePair);
    // Right across both bridges, round and up through (2,1).
    playTouches(board, board.startPos(), solutionPrefix(6));
    ASSERT_EQ(board.path().back(), (TCELLPOS{2, 1}));
    ASSERT_TRUE(board.line({2, 1}).isBridgeMade());
    board.onTouchBegan({2, 1});
    // (1,1) was crossed left to right; going on to it from the side would run
    // along that pass.
    board.onTouchMoved({1, 1});
    EXPECT_EQ(board.line({1, 1}).passCount, 1);
    EXPECT_EQ(board.path().back(), (TCELLPOS{2, 1}));
    // The refused step did not end the touch: going on upwards, straight over the bridge, still
    // works.
    EXPECT_TRUE(board.onTouchMoved({2, 2}));
}

TEST_F(BoardRules, TakeBackOverACrossedBridgeWithdrawsOnlyTheNewestPass) {
    load(kLevelBridgePair);
    playTouches(board, board.startPos(), solutionPrefix(7));  // up to (2,2)
    ASSERT_EQ(board.bridgeMadeCount(), 1);
    const int filled = board.filledCount();
    board.onTouchBegan(board.path().back());
    dragMoves(board, "44");  // back over (2,1) onto (2,0)
    EXPECT_EQ(board.path().back(), (TCELLPOS{2, 0}));
    EXPECT_EQ(board.bridgeMadeCount(), 0);
    // Filled counts cells, not passes. The line had 8 passes over 7 cells; taking back (2,2) frees
    // a cell, while the second pass over (2,1) leaves that cell filled by the first.
    EXPECT_EQ(board.filledCount(), filled - 1);
    const LineRecord& bridge = board.line({2, 1});
    EXPECT_EQ(bridge.passCount, 1);
    EXPECT_EQ(bridge.passDir[0], kDirRight);
    EXPECT_EQ(bridge.newestOutDir(), kDirRight);
    EXPECT_EQ(bridge.olderOutDir(), kDirNone);
}

TEST_F(BoardRules, BallsOnlyInOrder) {
    load(kLevel5);
    board.onTouchBegan(board.startPos());
    ASSERT_EQ(dragMoves(board, "33331"), 5);  // up the left edge to (1,4)
    // Ball 3 while ball 2 is due; the finger still draws.
    EXPECT_TRUE(board.onTouchMoved({1, 3}));
    EXPECT_EQ(board.path().back(), (TCELLPOS{1, 4}));
    EXPECT_FALSE(board.line({1, 3}).isOn());
    EXPECT_EQ(board.targetBall(), 2);
}

TEST_F(BoardRules, LineMayNotRunIntoItself) {
    load(kLevel5);
    board.onTouchBegan(board.startPos());
    dragMoves(board, "1324");  // a square back next to ball 1
    EXPECT_EQ(board.path().back(), (TCELLPOS{0, 1}));
    // The line went right, up and left, so (0,0) is neither free nor the second-last cell, which
    // is (1,1). A step there is refused; only touching down on it would cut the line back.
    EXPECT_FALSE(board.touchMoveCellPos({0, 0}, true, false));
    EXPECT_EQ(board.moveCount(), 3);
}

TEST_F(BoardRules, DragWalksCellByCell) {
    load(kLevel5);
    board.onTouchBegan(board.startPos());
    EXPECT_TRUE(board.onTouchMoved({1, 1}));  // diagonal: ignored, still drawing
    EXPECT_EQ(board.path().size(), 1u);
    // Three cells in one event become three separate steps, each with its own move and sound, so a
    // fast finger leaves no gaps.
    EXPECT_TRUE(board.onTouchMoved({3, 0}));
    EXPECT_EQ(board.path().size(), 4u);
    EXPECT_EQ(board.moveCount(), 3);
    EXPECT_EQ(rec.countEffect(kEffectStep), 3);
    EXPECT_FALSE(board.onTouchMoved({9, 0}));  // off the board
    EXPECT_EQ(board.path().size(), 4u);
}

TEST_F(BoardRules, DragStopsAtTheFirstRefusal) {
    load(kLevel5);
    board.onTouchBegan(board.startPos());
    // The line goes up the third column through ball 2 at (2,2), left over ball 3 at (1,3) and
    // down to (0,2).
    ASSERT_EQ(dragMoves(board, "11333224"), 8);  // round ball 2 and ball 3 to (0,2)
    board.onTouchMoved({4, 2});                  // (2,2) is on the line; (3,2) must not be reached
    EXPECT_EQ(board.path().back(), (TCELLPOS{1, 2}));
    EXPECT_FALSE(board.line({3, 2}).isOn());
    // Eight moves and the one step to (1,2); the walk ends at the refused cell and does not jump
    // over it.
    EXPECT_EQ(board.moveCount(), 9);
}

TEST_F(BoardRules, DragEndsOnTheLastBall) {
    //   . . . .
    //   . . . .
    //   . . . .
    //   1 . 2 .
    BoardModel small;
    small.setListener(&rec);
    // The first string has no moves after its six leading characters, so a level loads without a
    // stored solution. The second has two characters for each of the 16 cells.
    ASSERT_TRUE(small.loadLevelStrings(4, "000000", "01000000000000000200000000000000"));
    small.refresh();
    small.onTouchBegan({0, 0});
    // Ball 2 is the last ball here, so the walk to (3,0) ends on it and the touch is over, which
    // the false reports.
    EXPECT_FALSE(small.onTouchMoved({3, 0}));
    EXPECT_EQ(small.path().back(), (TCELLPOS{2, 0}));
    EXPECT_FALSE(small.line({3, 0}).isOn());
}

TEST_F(BoardRules, LastBallWithEmptyCellsFlashesThem) {
    load(kLevel4);
    board.onTouchBegan(board.startPos());
    dragMoves(board, "333");  // straight up through ball 2 to ball 3
    EXPECT_EQ(rec.clears, 0);
    EXPECT_FALSE(board.isSolved());
    EXPECT_FALSE(board.touchActive());
    EXPECT_EQ(board.path().size(), 4u);
    ASSERT_EQ(rec.countEffect(kEffectFail), 1);
    EXPECT_FLOAT_EQ(rec.effects.back().delay, 0.2f);
    EXPECT_EQ(rec.effects.back().how, EffectPlay::Delayed);
    // Twelve cells are empty, but 15 are reported: as many as the 16 cells without the last ball.
    EXPECT_EQ(rec.errorCells.size(), 15u);
    for (const TCELLPOS& p : rec.errorCells) {
        EXPECT_FALSE(p == (TCELLPOS{0, 3}));
    }
    // Touching the last ball does not start drawing again.
    EXPECT_TRUE(board.onTouchBegan({0, 3}));
    EXPECT_FALSE(board.touchActive());
    EXPECT_EQ(board.targetBall(), board.maxBall());
    EXPECT_FALSE(board.onTouchMoved({1, 3}));
}

TEST_F(BoardRules, TouchesThatDoNothing) {
    load(kLevel4);
    playTouches(board, board.startPos(), "11");
    struct Case {
        const char* what;
        TCELLPOS cell;
    };
    const Case cases[] = {
        {"empty cell", {3, 3}},
        {"ball 2, not on the line", {0, 1}},
        {"off the left", {-1, 0}},
        {"off the top", {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(board.onTouchBegan(c.cell));
        EXPECT_FALSE(board.touchActive());
        // (3,0) is free and next to the head at (2,0), so a touch that had started drawing would
        // have taken it.
        EXPECT_FALSE(board.onTouchMoved({3, 0}));
        EXPECT_EQ(board.path().size(), 3u);
    }
    board.setInputBlocked(true);
    // Without the block this touch would cut the line back to ball 1.
    EXPECT_FALSE(board.onTouchBegan(board.startPos()));
    EXPECT_EQ(board.path().size(), 3u);
}

TEST_F(BoardRules, SegmentColours) {
    load(kLevel4);
    board.onTouchBegan(board.startPos());
    EXPECT_EQ(board.currentColor(), board.colorFor(2));
    dragMoves(board, solutionPrefix(7));  // reaches ball 2 at (0,1)
    // The finished segment, from ball 1 to the cell before ball 2, in ball
    // 1's colour at full brightness.
    ASSERT_EQ(rec.changeColors.size(), 7u);
    for (const auto& [pos, color] : rec.changeColors) {
        EXPECT_EQ(color, paletteColor(board.ball(board.ballPos(1)).colorIndex));
    }
    EXPECT_EQ(rec.changeColors.back().first, board.ballPos(1));
    EXPECT_EQ(board.currentColor(), board.colorFor(3));
    // Ball 2's cell already has the colour of the segment that leaves it towards ball 3.
    EXPECT_EQ(board.line(board.ballPos(2)).passColor[0], board.colorIndexFor(3));

    // Taking ball 2 back re-opens and dims its segment.
    rec.clear();
    // The last move went left onto ball 2, so a step right returns to the second-last cell.
    dragMoves(board, "1");
    EXPECT_EQ(board.targetBall(), 2);
    EXPECT_EQ(board.currentColor(), board.colorFor(2));
    ASSERT_EQ(rec.moveColors.size(), 7u);
    EXPECT_EQ(rec.moveColors.back().first, board.ballPos(1));
    for (const auto& [pos, color] : rec.moveColors) {
        EXPECT_EQ(color, board.colorFor(2));
    }
    ASSERT_GE(rec.ballNotis.size(), 2u);
    EXPECT_EQ(rec.ballNotis.back(), std::make_pair(2, true));
}

TEST_F(BoardRules, ATapInLineWithTheHeadWalksTheLineThereThroughTheRules) {
    // One tap on a finished or empty line, with the result the walk to it should have.
    struct Case {
        const char* what;
        const TestLevel* level;
        const char* drawn;  // moves dragged from ball 1 before the tap
        TCELLPOS tap;
        bool taken;
        std::size_t length;  // of the path after the tap
        int steps;           // step sounds of the tap
    };
    // A walk keeps the steps made before a refusal: towards (4,0) on the 5 x 5 board it takes
    // three and stops short of the ball. In the fourth case the head is (3,1) and its neighbour
    // (2,1) is already on the line, so no step is made and the tap counts as not taken.
    const Case cases[] = {
        {"along the row", &kLevel4, "", {3, 0}, true, 4, 3},
        {"up the column past ball 2", &kLevel4, "", {0, 2}, true, 3, 2},
        {"not in the head's row or column", &kLevel4, "", {2, 2}, false, 1, 0},
        {"a cell of the line on the way", &kLevel4, "11323114", {0, 1}, false, 9, 0},
        {"stops at a ball out of order", &kLevel5, "", {4, 0}, true, 4, 3},
        {"the head's neighbour", &kLevel4, "1", {1, 1}, true, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(*c.level);
        // This lifts the finger again, so the tap below is a new touch and not part of the drag.
        playTouches(board, board.startPos(), c.drawn);
        const int moves = board.moveCount();
        rec.clear();
        EXPECT_EQ(board.onTouchBegan(c.tap), c.taken);
        EXPECT_EQ(board.path().size(), c.length);
        EXPECT_EQ(board.moveCount(), moves + c.steps);
        EXPECT_EQ(rec.countEffect(kEffectStep), c.steps);
        EXPECT_EQ(rec.countEffect(kEffectBack), 0);
        if (c.taken) {
            // The finger goes on drawing from the new head, and each step of
            // the walk is one undo.
            EXPECT_TRUE(board.touchActive());
            board.onTouchEnded();
            ASSERT_TRUE(board.undo());
            // The whole walk is not one undo; only its last cell goes.
            EXPECT_EQ(board.path().size(), c.length - 1);
        }
    }
}

TEST_F(BoardRules, ATapOnTheLastBallCanSolveTheLevelPerfectly) {
    load(kLevel4);
    const std::string moves = board.solution();
    ASSERT_EQ(moves.substr(moves.size() - 3), "222");  // the top row, right to left
    playTouches(board, board.startPos(), moves.substr(0, moves.size() - 3));
    // Twelve of the 15 moves are drawn, and the tap walks the last three along the top row. It
    // returns false although it solved the level, because the last ball ends the touch.
    EXPECT_FALSE(board.onTouchBegan(board.ballPos(board.maxBall())));
    EXPECT_EQ(rec.clears, 1);
    EXPECT_TRUE(board.isPerfect());
}
