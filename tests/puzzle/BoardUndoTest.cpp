#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "TestLevels.h"
#include "puzzle/BoardModel.h"

namespace {

// What a change of the line leaves behind, to compare a state after an undo
// or redo with the state the player had drawn.
struct LineState {
    std::vector<TCELLPOS> path;
    int filled = 0;
    int bridgesMade = 0;
    int target = 0;
    std::vector<int> records;  // pass count, entries and exits of every cell

    static LineState of(const BoardModel& b) {
        LineState s{b.path(), b.filledCount(), b.bridgeMadeCount(), b.targetBall(), {}};
        for (int x = 0; x < b.cellCount(); ++x) {
            for (int y = 0; y < b.cellCount(); ++y) {
                const LineRecord& r = b.line({x, y});
                // A withdrawn pass leaves its old entry behind; only live ones count.
                s.records.insert(s.records.end(), {r.passCount, r.passCount > 0 ? r.passDir[0] : -1,
                                                   r.passCount > 1 ? r.passDir[1] : -1, r.outDirs});
            }
        }
        return s;
    }
    bool operator==(const LineState& o) const {
        return path == o.path && filled == o.filled && bridgesMade == o.bridgesMade && target == o.target &&
               records == o.records;
    }
};

// The moves of the stored solution up to (not including) the step that
// crosses a bridge for the second time.
int stepsBeforeSecondCrossing(const BoardModel& board) {
    std::vector<TCELLPOS> seen{board.startPos()};
    TCELLPOS at = board.startPos();
    for (std::size_t i = 0; i < board.solution().size(); ++i) {
        at = stepCellPos(at, solutionCharDir(board.solution()[i]));
        for (const TCELLPOS& s : seen) {
            if (s == at) {
                return static_cast<int>(i);
            }
        }
        seen.push_back(at);
    }
    return -1;
}

class BoardUndo : public ::testing::Test {
  protected:
    void load(const TestLevel& level) {
        board.setListener(&rec);
        ASSERT_TRUE(loadTestLevel(board, level));
        rec.clear();
    }
    // Actions: "start" touches ball 1; "dN" drags the next N moves of the
    // stored solution; "b" drags back one cell; "cI" touches the cell at
    // index I of the path (a cut); "u" undo; "r" redo; "x" taps the free cell
    // two cells on along the solution. A snapshot follows every action.
    void run(const std::vector<std::string>& actions) {
        for (const std::string& a : actions) {
            rec.clear();
            if (a == "start") {
                board.onTouchBegan(board.startPos());
            } else if (a[0] == 'd') {
                if (!board.touchActive()) {
                    board.onTouchBegan(board.path().back());  // the finger back on the head
                }
                const std::size_t from = board.path().size() - 1;
                dragMoves(board, board.solution().substr(from, std::stoul(a.substr(1))));
            } else if (a == "b") {
                board.onTouchMoved(board.path()[board.path().size() - 2]);
            } else if (a[0] == 'c') {
                board.onTouchEnded();
                board.onTouchBegan(board.path()[std::stoul(a.substr(1))]);
            } else if (a == "u") {
                board.onTouchEnded();
                board.undo();
            } else if (a == "r") {
                board.onTouchEnded();
                board.redo();
            }
            snapshots.push_back(LineState::of(board));
        }
        board.onTouchEnded();
    }

    RecordingListener rec;
    BoardModel board;
    std::vector<LineState> snapshots;
};

}  // namespace

TEST_F(BoardUndo, ReplaysTheLastChangeThroughTheRules) {
    struct Case {
        const char* what;
        const TestLevel* level;
        std::vector<std::string> actions;
        std::size_t sameAs;  // the snapshot the line must equal at the end
        int moves;
        bool canUndo, canRedo;
        int stepSounds, backSounds;  // of the last action
    };
    const int bridge = [] {
        BoardModel b;
        return loadTestLevel(b, kLevelBridgePair) ? stepsBeforeSecondCrossing(b) : -1;
    }();
    ASSERT_GT(bridge, 0);
    const std::string toBridge = "d" + std::to_string(bridge);
    const Case cases[] = {
        {"undo a step", &kLevel4, {"start", "d1", "d1", "d1", "u"}, 2, 4, true, true, 0, 1},
        {"redo a step", &kLevel4, {"start", "d1", "d1", "d1", "u", "r"}, 3, 5, true, false, 1, 0},
        {"undo a take-back", &kLevel4, {"start", "d3", "b", "u"}, 1, 5, true, true, 1, 0},
        {"redo a take-back", &kLevel4, {"start", "d3", "b", "u", "r"}, 2, 6, true, false, 0, 1},
        {"undo a cut", &kLevel4, {"start", "d6", "c2", "u"}, 1, 14, true, true, 4, 0},
        {"redo a cut", &kLevel4, {"start", "d6", "c2", "u", "r"}, 2, 18, true, false, 0, 4},
        {"undo a cut to ball 1", &kLevel4, {"start", "d6", "c0", "u"}, 1, 6, true, true, 6, 0},
        {"undo across a bridge",
         &kLevelBridgePair,
         {"start", toBridge, "d1", "u"},
         1,
         bridge + 2,
         true,
         true,
         0,
         1},
        {"redo across a bridge",
         &kLevelBridgePair,
         {"start", toBridge, "d1", "u", "r"},
         2,
         bridge + 3,
         true,
         false,
         1,
         0},
        {"undo to ball 1", &kLevel4, {"start", "d1", "d1", "u", "u"}, 0, 4, false, true, 0, 1},
        {"undo past ball 1 is refused", &kLevel4, {"start", "d1", "u", "u"}, 0, 2, false, true, 0, 0},
        {"a new move empties the redo list", &kLevel4, {"start", "d2", "u", "d1"}, 1, 4, true, false, 1, 0},
        {"redo after a new move is refused",
         &kLevel4,
         {"start", "d2", "u", "d1", "r"},
         3,
         4,
         true,
         false,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        snapshots.clear();
        load(*c.level);
        run(c.actions);
        ASSERT_EQ(snapshots.size(), c.actions.size());
        EXPECT_TRUE(snapshots.back() == snapshots[c.sameAs]);
        EXPECT_EQ(board.moveCount(), c.moves);
        EXPECT_EQ(board.canUndo(), c.canUndo);
        EXPECT_EQ(board.canRedo(), c.canRedo);
        EXPECT_EQ(rec.countEffect(kEffectStep), c.stepSounds);
        EXPECT_EQ(rec.countEffect(kEffectBack), c.backSounds);
        EXPECT_FALSE(board.touchActive());
    }
}

TEST_F(BoardUndo, TheBridgeCaseReallyCrossesABridge) {
    load(kLevelBridgePair);
    const int bridge = stepsBeforeSecondCrossing(board);
    run({"start", "d" + std::to_string(bridge), "d1"});
    EXPECT_EQ(board.bridgeMadeCount(), 1);
    board.undo();
    EXPECT_EQ(board.bridgeMadeCount(), 0);
    EXPECT_TRUE(board.line(board.path().back()).isOn());
}

TEST_F(BoardUndo, ALineWithAnUndoIsNeverPerfect) {
    // Cut back to ball 1 (the count starts again at 0), undo the cut and
    // finish: the count is that of an unbroken line, but the line was not.
    load(kLevel4);
    run({"start", "d6", "c0", "u", "d99"});
    EXPECT_EQ(rec.clears, 1);
    EXPECT_EQ(board.moveCount(), board.totalPasses() - 1);
    EXPECT_FALSE(board.isPerfect());
    EXPECT_FALSE(board.canUndo());  // a solved board has no history

    // Touching ball 1 afresh starts a line that can be perfect again.
    load(kLevel4);
    run({"start", "d6", "u", "c0", "d99"});
    EXPECT_EQ(rec.clears, 1);
    EXPECT_TRUE(board.isPerfect());
}

TEST_F(BoardUndo, HistoryIsGoneAfterAClearOfTheLineAndAfterAHint) {
    load(kLevel5);
    run({"start", "d4", "u"});
    ASSERT_TRUE(board.canUndo());
    ASSERT_TRUE(board.canRedo());
    board.refresh();
    EXPECT_FALSE(board.canUndo());
    EXPECT_FALSE(board.canRedo());
    EXPECT_FALSE(board.undo());

    run({"start", "d4", "u"});
    board.showHint(true);
    EXPECT_FALSE(board.canUndo());
    EXPECT_FALSE(board.canRedo());
    EXPECT_FALSE(board.redo());
    const int hinted = board.moveCount();
    EXPECT_FALSE(board.undo());
    EXPECT_EQ(board.moveCount(), hinted);
}

TEST_F(BoardUndo, BlockedInputUndoesNothing) {
    load(kLevel4);
    run({"start", "d3"});
    board.setInputBlocked(true);
    EXPECT_FALSE(board.undo());
    EXPECT_EQ(board.path().size(), 4u);
    board.setInputBlocked(false);
    EXPECT_TRUE(board.undo());
    EXPECT_EQ(board.path().size(), 3u);
}
