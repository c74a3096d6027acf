// What the model tells its listener, and in which order: the contract the
// board layer is built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "TestLevels.h"
#include "puzzle/BoardModel.h"

namespace {

// Destroys the model it listens to when told of the clear, as a time-attack
// screen does when it throws the board away for the next one.
struct DestroyingListener : BoardListener {
    // The listener owns the model while the model points back at the listener, so the listener has
    // to be the one that lives longer.
    std::unique_ptr<BoardModel> model;
    int clears = 0;
    void gameClear() override {
        ++clears;
        // This runs while the model's own move is still on the call stack. Once it returns, the
        // model may not touch its members, not even to work out a return value.
        model.reset();
    }
};

std::unique_ptr<BoardModel> freshBoard(DestroyingListener& listener) {
    auto board = std::make_unique<BoardModel>();
    board->setListener(&listener);
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(loadTestLevel(*board, kLevel6Bridges));
    return board;
}

// Gives calls.size() when the word is absent. The tests use that value to prove that something was
// not announced.
std::size_t firstIndex(const std::vector<std::string>& calls, const std::string& word) {
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), word) - calls.begin());
}

}  // namespace

TEST(BoardSeam, ListenerMayDestroyTheModelOnClear) {
    // Every public way of making the last move; under ASan a read of the
    // model after the clear fails the test.
    struct Case {
        const char* how;
        std::function<bool(BoardModel*)> lastMove;
        bool result;  // drags answer "still drawing", a step "taken"
    };
    const std::vector<Case> cases = {
        {"drag",
         [](BoardModel* b) {
             // The last character of the solution, turned into a direction and applied to the head
             // of the line, gives the cell of the clearing move.
             const std::string& s = b->solution();
             return b->onTouchMoved(stepCellPos(b->path().back(), solutionCharDir(s.back())));
         },
         false},
        {"single step",
         [](BoardModel* b) {
             const std::string& s = b->solution();
             return b->touchMoveCellPos(stepCellPos(b->path().back(), solutionCharDir(s.back())), true,
                                        false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        DestroyingListener listener;
        listener.model = freshBoard(listener);
        // A plain pointer for the setup and the last move. It dangles after the clear, so the
        // checks below read the listener and the returned value instead.
        BoardModel* board = listener.model.get();
        const std::string& moves = board->solution();
        ASSERT_TRUE(board->onTouchBegan(board->startPos()));
        // Plays everything but the last move in one drag and leaves the touch active for the drag
        // case to carry on.
        ASSERT_EQ(dragMoves(*board, moves.substr(0, moves.size() - 1)), static_cast<int>(moves.size()) - 1);
        const bool result = c.lastMove(board);
        EXPECT_EQ(listener.clears, 1);
        EXPECT_EQ(listener.model, nullptr);
        EXPECT_EQ(result, c.result);
    }
    DestroyingListener listener;
    listener.model = freshBoard(listener);
    // Counted beforehand, because the model is gone when playSolution returns. Its loop must
    // notice the clear, stop there and still report the full number of moves.
    const int moves = static_cast<int>(listener.model->solution().size());
    EXPECT_EQ(listener.model->playSolution(-1, false), moves);
    EXPECT_EQ(listener.clears, 1);
    EXPECT_EQ(listener.model, nullptr);
}

TEST(BoardSeam, ClearIsTheLastCallOfTheMove) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    rec.clear();
    board.playSolution(-1, true);
    ASSERT_FALSE(rec.calls.empty());
    // A listener may throw the board away on this call, so an event sent after it would come from
    // a model that no longer exists.
    EXPECT_EQ(rec.calls.back(), "clear");
    EXPECT_EQ(rec.clears, 1);
}

TEST(BoardSeam, NewContentIsAnnouncedBeforeItIsDrawn) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    // Serves the 5 x 5 level whatever row is asked for, so the random draw does not matter here.
    board.setLevelSource([](int, int) { return std::vector<std::string>{kLevel5.data, kLevel5.data2}; });
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    // Three moves give the old board a line and a pulsing target, which the switch must then clean
    // up.
    board.playSolution(3, false);
    rec.clear();

    ASSERT_TRUE(board.refresh2({kGameModeTimeAttack, 0, 0, 0, 5}));
    const std::size_t content = firstIndex(rec.calls, "content");
    // A smaller index than the size proves that the call was made at all; the loop below depends
    // on it.
    ASSERT_LT(content, rec.calls.size());
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "content"), 1);
    // Before it only the pulse of the old board's target goes off.
    for (std::size_t i = 0; i < content; ++i) {
        EXPECT_EQ(rec.calls[i], "noti") << i;
    }
    // A listener builds its cells and balls for the new level on "content", so drawing calls that
    // came earlier would land on the old board.
    EXPECT_GT(firstIndex(rec.calls, "line"), content);
    EXPECT_GT(firstIndex(rec.calls, "head"), content);
    // The pulse of the new ball 1 comes last.
    ASSERT_FALSE(rec.ballNotis.empty());
    EXPECT_EQ(rec.ballNotis.back(), (std::pair<int, bool>{1, true}));
    EXPECT_EQ(rec.calls.back(), "noti");
}

TEST(BoardSeam, RegularRefreshKeepsTheContentUnannounced) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    rec.clear();
    // No level source is set here: in regular mode refresh2 clears the line of the level already
    // loaded and reads nothing.
    ASSERT_TRUE(board.refresh2({kGameModeRegular, 0, 0, 0, 4}));
    EXPECT_EQ(firstIndex(rec.calls, "content"), rec.calls.size());
    // A refused load must not announce content either, since there is none to draw.
    EXPECT_FALSE(board.loadLevelStrings(4, "0", "garbage"));
    EXPECT_EQ(firstIndex(rec.calls, "content"), rec.calls.size());
}

TEST(BoardSeam, EffectsSayHowTheyArePlayed) {
    struct Case {
        const char* what;
        // Runs with a touch already active on the start cell and the recorder emptied; it clears
        // the recorder again where its own preparation makes sounds.
        std::function<void(BoardModel&, RecordingListener&)> act;
        int id;
        float delay;
        EffectPlay how;
    };
    const std::vector<Case> cases = {
        {"step", [](BoardModel& b, RecordingListener&) { dragMoves(b, b.solution().substr(0, 1)); },
         kEffectStep, 0.0f, EffectPlay::Immediate},
        {"take-back",
         [](BoardModel& b, RecordingListener& r) {
             dragMoves(b, b.solution().substr(0, 2));
             r.clear();
             // Dragging onto the cell before the head takes one step back within the same touch.
             b.onTouchMoved(b.path()[b.path().size() - 2]);
         },
         kEffectBack, 0.0f, EffectPlay::Immediate},
        {"cut-back",
         [](BoardModel& b, RecordingListener& r) {
             dragMoves(b, b.solution().substr(0, 2));
             b.onTouchEnded();
             r.clear();
             // The same cell is reached by a new touch after the finger was lifted. The effect id
             // is the same as for the take-back, but it is played as Delayed, with a delay of 0.
             b.onTouchBegan(b.path()[b.path().size() - 2]);
         },
         kEffectBack, 0.0f, EffectPlay::Delayed},
        {"unfilled last ball", [](BoardModel& b, RecordingListener&) { dragMoves(b, "333"); }, kEffectFail,
         0.2f, EffectPlay::Delayed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingListener rec;
        BoardModel board;
        board.setListener(&rec);
        ASSERT_TRUE(loadTestLevel(board, kLevel4));
        ASSERT_TRUE(board.onTouchBegan(board.startPos()));
        rec.clear();
        c.act(board, rec);
        ASSERT_FALSE(rec.effects.empty());
        // The last effect is the one under test. "333" sounds its steps first, then reaches ball 3
        // with cells still empty, and the failure follows with a delay of 0.2.
        const RecordingListener::Effect& e = rec.effects.back();
        EXPECT_EQ(e.id, c.id);
        EXPECT_FLOAT_EQ(e.delay, c.delay);
        EXPECT_EQ(e.how, c.how);
    }
}

TEST(BoardSeam, WithdrawnPassesCarryTheirDirection) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevelBridgePair));
    playTouches(board, board.startPos(), board.solution().substr(0, 7));  // up through (2,1) to (2,2)
    ASSERT_EQ(board.path().back(), (TCELLPOS{2, 2}));
    // Touching the head picks the line up again, so the drag can go on from there.
    board.onTouchBegan(board.path().back());
    rec.clear();
    dragMoves(board, "44");  // back over the bridge (2,1) onto (2,0)
    std::vector<RecordingListener::LineEvent> backs;
    for (const auto& e : rec.lineEvents) {
        if (e.change == LineChange::InBack || e.change == LineChange::OutBack) {
            backs.push_back(e);
        }
    }
    // One withdrawn move gives two events: InBack for the cell being left, then OutBack for the
    // cell returned to. The direction is that of the original move, up, although the finger goes
    // down. Two moves make four events, which lets a listener undo the right pass of a bridge.
    const std::vector<RecordingListener::LineEvent> expected = {
        {{2, 2}, LineChange::InBack, kDirUp},
        {{2, 1}, LineChange::OutBack, kDirUp},
        {{2, 1}, LineChange::InBack, kDirUp},
        {{2, 0}, LineChange::OutBack, kDirUp},
    };
    ASSERT_EQ(backs.size(), expected.size());
    for (std::size_t i = 0; i < backs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(backs[i].pos, expected[i].pos);
        EXPECT_EQ(backs[i].change, expected[i].change);
        EXPECT_EQ(backs[i].dir, expected[i].dir);
    }
    // The bridge keeps its first, horizontal pass.
    EXPECT_EQ(board.line({2, 1}).passDir[0], kDirRight);
}

TEST(BoardSeam, StepsCarryTheirDirection) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    board.onTouchBegan(board.startPos());
    ASSERT_FALSE(rec.lineEvents.empty());
    EXPECT_EQ(rec.lineEvents.back().change, LineChange::In);
    EXPECT_EQ(rec.lineEvents.back().dir, kDirNone);  // the first cell of a line
    rec.clear();
    dragMoves(board, "1");
    // One step makes exactly two events, In first and SetDir second, both with the direction of
    // the move.
    ASSERT_EQ(rec.lineEvents.size(), 2u);
    EXPECT_EQ(rec.lineEvents[0].change, LineChange::In);
    EXPECT_EQ(rec.lineEvents[0].dir, kDirRight);
    EXPECT_EQ(rec.lineEvents[1].change, LineChange::SetDir);
    EXPECT_EQ(rec.lineEvents[1].dir, kDirRight);
}

TEST(BoardSeam, DiagonalDragKeepsDrawing) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    ASSERT_TRUE(board.onTouchBegan(board.startPos()));
    const TCELLPOS head = board.path().back();
    // The diagonal cell is no neighbour of the head, so no step is taken, but the touch stays
    // alive and the player can drag on from the same head.
    EXPECT_TRUE(board.onTouchMoved({head.x + 1, head.y + 1}));
    EXPECT_TRUE(board.touchActive());
    EXPECT_EQ(board.path().size(), 1u);
    EXPECT_FALSE(board.onTouchMoved({-1, head.y}));  // off the board
}

TEST(BoardSeam, PlaySolutionWalksTheStoredMoves) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    const int total = static_cast<int>(board.solution().size());
    // Returns the number of moves taken, here four, which puts five cells in the path with the
    // start cell.
    EXPECT_EQ(board.playSolution(4, false), 4);
    EXPECT_EQ(board.path().size(), 5u);
    // Starting again clears the line first.
    EXPECT_EQ(board.playSolution(2, false), 2);
    // Without the clearing the count would be 4 + 2 = 6.
    EXPECT_EQ(board.moveCount(), 2);
    // A count beyond the stored moves is no error: the walk ends with the last one.
    EXPECT_EQ(board.playSolution(total + 5, false), total);
    EXPECT_TRUE(board.isPerfect());

    // A move stored past the clear (up, off the top row) is refused: the
    // walk stops there.
    BoardModel longer;
    longer.setListener(&rec);
    const std::string data = std::string(kLevel4.data) + "31";
    ASSERT_TRUE(longer.loadLevelStrings(kLevel4.size, data, kLevel4.data2));
    longer.refresh();
    // -1 asks for all the stored moves, the two extra ones included, but the refused move is not
    // counted.
    EXPECT_EQ(longer.playSolution(-1, false), total);
    EXPECT_TRUE(longer.isPerfect());
}

TEST(BoardKeys, ArrowsDrawAWholeLevelAndTakeBack) {
    RecordingListener rec;
    BoardModel board;
    board.setListener(&rec);
    ASSERT_TRUE(loadTestLevel(board, kLevel5));
    const std::string& moves = board.solution();
    // The first key starts the line on ball 1 and takes its step.
    ASSERT_TRUE(board.keyMove(solutionCharDir(moves[0])));
    EXPECT_EQ(board.path().size(), 2u);
    // Going back the way it came takes the step back.
    const int back = dirBetween(board.path()[1], board.path()[0]);
    EXPECT_TRUE(board.keyMove(back));
    EXPECT_EQ(board.path().size(), 1u);
    // Clears the line, so the loop again begins with the key that both starts the line and takes
    // the first step.
    board.refresh();
    for (char c : moves) {
        ASSERT_TRUE(board.keyMove(solutionCharDir(c))) << c;
    }
    EXPECT_EQ(rec.clears, 1);
    EXPECT_TRUE(board.isPerfect());
    // A finished line goes no further; a wall refuses; a blocked board too.
    EXPECT_FALSE(board.keyMove(solutionCharDir(moves.back())));
    // Clears the finished line first, so the refusal below can come only from the block. The path
    // must stay empty: a blocked key may not even start the line on ball 1.
    board.refresh();
    board.setInputBlocked(true);
    EXPECT_FALSE(board.keyMove(solutionCharDir(moves[0])));
    EXPECT_TRUE(board.path().empty());
}
