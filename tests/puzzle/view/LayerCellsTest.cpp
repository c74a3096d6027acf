// Scripted play-throughs of the board layer: touches injected through the
// engine's event dispatcher, frames stepped, and what the layer stored,
// reported and showed checked afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonSrc3/_common/util/BoundedFormat.h"
#include "data/AESCrypt.h"
#include "data/gameDataDatabaseManager.h"
#include "data/newUserDatabaseManager.h"
#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "game/catalog/GameInfo.h"
#include "puzzle/view/layerCells.h"
#include "tests/fixtures/LevelFileFixture.h"
#include "tests/puzzle/TestLevels.h"
#include "tests/puzzle/view/BoardViewFixture.h"

namespace {

using boardview_test::near;

// Pack 2 ("5x5 Mania") is must-solve with six pages of 5 x 5 boards.
constexpr int kManiaPack = 2;

// Stands in for the game scene: it keeps what the board reports so that a test can check it after
// the touches have been played.
struct RecordingScene : layerCellsDelegate {
    struct Clear {
        int kind;
        std::string text;
    };
    std::vector<Clear> clears;
    int timeOvers = 0;
    // Like the game scene in time attack: the board goes at once.
    bool removeBoardOnClear = false;
    layerCells* board = nullptr;

    // Runs inside the board's own call, so with removeBoardOnClear the board leaves its parent
    // while it is still handling the last move. The clear is recorded first, and the pointer is
    // reset so that a later clear cannot touch the removed board.
    void gameClear(int kind, std::string text) override {
        clears.push_back({kind, text});
        if (removeBoardOnClear && board != nullptr) {
            board->removeFromParent();
            board = nullptr;
        }
    }
    // A count rather than a flag, so that a test can tell one report from a repeated one.
    void gameTimeOver() override { ++timeOvers; }
};

// Joins a real board layer to a temporary level file and a recording delegate. A test picks the
// level with playRegular (or sets the time-attack fields itself), then calls openBoard, then sends
// touches with drag or keys through the dispatcher.
class LayerCellsTest : public boardview_test::BoardViewFixture {
  protected:
    // The base set-up comes first because it provides the engine and `game`. The level file is
    // written before the level manager is given the file access and initialised.
    void SetUp() override {
        BoardViewFixture::SetUp();
        std::vector<LevelRow> rows = {
            {4, getLevelRowNum(0, 0, 2), kLevel4.data, kLevel4.data2},
            {5, getLevelRowNum(kManiaPack, 5, 29), kLevel5.data, kLevel5.data2},
            {5, getLevelRowNum(kManiaPack, 0, 0), kLevel5.data, kLevel5.data2},
        };
        // Every time-attack row of 6 x 6 plays the bridge level.
        for (int num = 1; num <= timeAttackRowCount(6); ++num) {
            // Row numbers run from 1 up to and including the count. With the same level in each
            // row, a time-attack test knows the solution whichever row the board takes.
            rows.push_back({6, num, kLevel6Bridges.data, kLevel6Bridges.data2});
        }
        ASSERT_TRUE(writeLevelFile(files.resourceDir() + gameDataDatabaseManager::kLevelFileName, rows,
                                   appPassphrase()));
        gameDataDatabaseManager::setFileAccess(&files);
        gameDataDatabaseManager::sharedManager()->init();
        newUserDatabaseManager::sharedManager()->init();
        // The array is not part of the fixture and outlasts a test. It is zeroed so that a mark
        // found after a clear comes from that clear.
        std::fill(std::begin(levelType), std::end(levelType), static_cast<signed char>(0));
        game->newPerfect = false;
        game->lockLimit = GameManager::kNoLockLimit;
    }
    void TearDown() override {
        // The player set in openBoard captures this fixture, and the level manager holds a pointer
        // to `files`. Both outlive the test, so they must let go here, before the members are
        // destroyed.
        game->setEffectPlayer(nullptr);
        gameDataDatabaseManager::setFileAccess(nullptr);
        gameDataDatabaseManager::sharedManager()->init();
        BoardViewFixture::TearDown();
    }

    // Must run before openBoard, which takes no level of its own. `size` has to match the stored
    // level, since it also sets the geometry that at() uses to place the finger.
    void playRegular(int pack, int page, int level, int size) {
        game->gameMode = kGameModeRegular;
        game->gameNo = pack;
        game->pageNo = page;
        game->levelNo = level;
        game->setCellSize(size);
    }
    // The board as the game scene makes it, grown in and started.
    layerCells* openBoard(const ClearBest& best = {}) {
        // `best` is handed to the board, not looked up here. A test that also stores a record has
        // to pass the same numbers if label and store are to agree.
        layerCells* board = layerCells::getWithNum(-1, best);
        EXPECT_NE(board, nullptr);
        board->setPosition(kWidth / 2, game->boardCenterY);
        board->setDelegate(&recorder);
        // Each call appends to both vectors, so effects[i] and delayed[i] describe the same sound.
        board->setEffectPlayer([this](int id, float delay, EffectPlay how) {
            effects.push_back(id);
            delayed.push_back(how == EffectPlay::Delayed);
        });
        game->setEffectPlayer([this](int id) { notes.push_back(id); });
        // Gives the recorder the board it has to remove when removeBoardOnClear is set.
        recorder.board = board;
        scene->addChild(board, 100);
        // Frame by frame to the end of the entrance, so the clock starts at 0.
        for (int frame = 0; frame < 60 && !board->isStarted(); ++frame) {
            harness.step();
        }
        // The loop gives up after 60 frames, so a board that does not start fails here instead of
        // hanging the test.
        EXPECT_TRUE(board->isStarted());
        return board;
    }
    // getScreenPos counts from the board's centre, while touches are in scene coordinates. The
    // offset added here must equal the position openBoard gives the board.
    qz::Vec2 at(TCELLPOS cell) const {
        return game->getScreenPos(cell) + qz::Vec2(kWidth / 2, game->boardCenterY);
    }
    // Puts a finger on `from` and drags it along `moves` (solution
    // characters), one cell a move, `secondsPerMove` apart; lifts it when
    // `lift`. Returns the cell the finger ended on.
    TCELLPOS drag(TCELLPOS from, const std::string& moves, float secondsPerMove = 0.0f, bool lift = true) {
        harness.touchDown(at(from));
        TCELLPOS cell = from;
        for (char c : moves) {
            if (secondsPerMove > 0.0f) {
                // The time passes before the move, so the clock has already counted the pause when
                // the last move clears the board: 15 moves at 0.1 s make 1.5 s. With 0 no frame is
                // stepped and the clock stands still.
                harness.advance(secondsPerMove);
            }
            // Follows the finger, not the line: the cell advances even when the board refuses the
            // move. The result is the line's head only if each move was accepted.
            cell = stepCellPos(cell, solutionCharDir(c));
            harness.touchMove(at(cell));
        }
        if (lift) {
            harness.touchUp(at(cell));
        }
        return cell;
    }
    // The first six characters of `data` are not moves; the rest holds one character a move.
    // Shorter data would make substr throw.
    std::string solutionOf(const TestLevel& level) const { return std::string(level.data).substr(6); }
    gameSolve stored(int pack, int page, int level) const {
        return newUserDatabaseManager::sharedManager()->getBestMoveAndDurWithGameNo(pack, page, level);
    }

    // Lent by pointer to the level manager in SetUp, so it has to live until TearDown has taken it
    // back.
    TempFileAccess files;
    RecordingScene recorder;
    std::vector<int> effects;
    std::vector<bool> delayed;
    std::vector<int> notes;  // the connect scale, through the game manager
};

}  // namespace

TEST_F(LayerCellsTest, DrawnLevelStoresBestTimeAndPerfect) {
    playRegular(0, 0, 2, 4);
    layerCells* board = openBoard();
    EXPECT_EQ(board->getMovesLabel()->getString(), "moves: 0 best: -");
    drag({0, 0}, solutionOf(kLevel4), 0.1f);
    ASSERT_EQ(recorder.clears.size(), 1u);
    EXPECT_EQ(recorder.clears[0].kind, 0);
    // A line through the 16 cells of a 4 x 4 board without bridges takes 15 moves, which is the
    // shortest solve there is.
    EXPECT_EQ(board->model().moveCount(), 15);
    const gameSolve record = stored(0, 0, 2);
    EXPECT_EQ(record.bestmove, 15);
    EXPECT_EQ(record.perfect, 1);
    // The clock advances by whole frames, so the sum of the 15 pauses is compared with a
    // tolerance.
    EXPECT_TRUE(near(static_cast<float>(record.dur), 1.5f, 0.05f)) << record.dur;
    // 2 marks a perfect solve and 1 a solve with extra moves, as the take-back test shows. Index 2
    // is the level played.
    EXPECT_EQ(levelType[2], 2);
    EXPECT_TRUE(game->newPerfect);
    EXPECT_EQ(recorder.clears[0].text,
              FORMAT_STR64("moves:15 time:%.1fs(best:%.1fs)", record.dur, record.dur));
    // The label shows the best just stored.
    EXPECT_EQ(board->getMovesLabel()->getString(), FORMAT_STR64("moves: 15 best: 15(%.2fs)", record.dur));
    // Steps and the connect scale went out as sounds.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), kEffectStep), 15);
    // The level has three balls, and their notes come in rising order.
    EXPECT_EQ(notes, (std::vector<int>{510, 511, 512}));
    // The board is closed: no clock, no touches.
    EXPECT_TRUE(board->isFinished());
    const double time = board->getElapsedTime();
    harness.advance(1.0f);
    EXPECT_DOUBLE_EQ(board->getElapsedTime(), time);
}

TEST_F(LayerCellsTest, ArrowKeysDrawTheLineToAClear) {
    playRegular(0, 0, 2, 4);
    layerCells* board = openBoard();
    qz::EventDispatcher* keys = qz::Director::getInstance()->getEventDispatcher();
    // Indexed by the result of solutionCharDir, so the order must follow the direction numbers:
    // right 0, left 1, up 2, down 3.
    const qz::KeyCode codes[] = {qz::KeyCode::Right, qz::KeyCode::Left, qz::KeyCode::Up, qz::KeyCode::Down};
    // While a finger draws, the keys do nothing.
    harness.touchDown(at({0, 0}));
    keys->keyPressed(qz::KeyCode::Right);
    // The finger on ball 1 has put one cell in the line. A count of 2 would mean that the key had
    // moved the head under the finger.
    EXPECT_EQ(board->model().getSolveArrCnt(), 1);
    harness.touchUp(at({0, 0}));
    for (char c : solutionOf(kLevel4)) {
        keys->keyPressed(codes[solutionCharDir(c)]);
        keys->keyReleased(codes[solutionCharDir(c)]);
    }
    ASSERT_EQ(recorder.clears.size(), 1u);
    EXPECT_EQ(recorder.clears[0].kind, 0);
    EXPECT_EQ(stored(0, 0, 2).perfect, 1);
}

TEST_F(LayerCellsTest, ArrowKeysCarryTheMarkerOnTheLineHead) {
    playRegular(0, 0, 2, 4);
    layerCells* board = openBoard();
    qz::EventDispatcher* keys = qz::Director::getInstance()->getEventDispatcher();
    const qz::KeyCode codes[] = {qz::KeyCode::Right, qz::KeyCode::Left, qz::KeyCode::Up, qz::KeyCode::Down};
    const std::string solution = solutionOf(kLevel4);
    for (std::size_t i = 0; i < 4; ++i) {
        keys->keyPressed(codes[solutionCharDir(solution[i])]);
        keys->keyReleased(codes[solutionCharDir(solution[i])]);
        // After key i the line holds the start cell and i + 1 moves. The first press gives 2 cells
        // although no finger has touched ball 1, so a key can begin the line by itself.
        ASSERT_EQ(board->model().getSolveArrCnt(), static_cast<int>(i) + 2);
        const qz::Sprite* marker = board->sprites().marker();
        EXPECT_TRUE(marker->isVisible()) << i;
        // Read with no frame stepped in between, so the marker must jump to the new head at once
        // and not glide there.
        EXPECT_EQ(marker->getPosition(), game->getScreenPos(board->model().path().back())) << i;
    }
    // A finger takes the marker over again.
    const TCELLPOS head = board->model().path().back();
    // Touching off the cell's centre tells the two modes apart: under a finger the marker sits at
    // the touch point itself, with keys at the centre of the head's cell.
    harness.touchDown(at(head) + qz::Vec2(5, 7));
    EXPECT_EQ(board->sprites().marker()->getPosition(), game->getScreenPos(head) + qz::Vec2(5, 7));
    harness.touchUp(at(head));
}

TEST_F(LayerCellsTest, TakeBackMakesTheSolveNotPerfect) {
    playRegular(0, 0, 2, 4);
    layerCells* board = openBoard();
    const std::string solution = solutionOf(kLevel4);
    // Three cells, one back, then the rest from the head.
    TCELLPOS head = drag({0, 0}, solution.substr(0, 3), 0.0f, false);
    // Directions come in opposite pairs, 0 with 1 and 2 with 3, so flipping the lowest bit turns a
    // move round: up (2) becomes down (3).
    harness.touchMove(at(stepCellPos(head, solutionCharDir(solution[2]) ^ 1)));
    harness.touchMove(at(head));
    harness.touchUp(at(head));
    // Taking back counts as a move like any other: 3 out, 1 back and 1 out again make 5, although
    // the line is only 3 moves long.
    EXPECT_EQ(board->getMovesLabel()->getString(), "moves: 5 best: -");
    drag(head, solution.substr(3));
    ASSERT_EQ(recorder.clears.size(), 1u);
    EXPECT_EQ(recorder.clears[0].kind, 1);
    const gameSolve record = stored(0, 0, 2);
    // The 5 moves so far and the 12 that remain of the solution give 17, two more than the perfect
    // 15.
    EXPECT_EQ(record.bestmove, 17);
    EXPECT_EQ(record.perfect, 0);
    EXPECT_EQ(levelType[2], 1);
    EXPECT_FALSE(game->newPerfect);
}

TEST_F(LayerCellsTest, StoredTimeIsClampedIntoTheHour) {
    const struct {
        float seconds;
        double stored;
    } cases[] = {{4000.0f, 3599.99}, {0.0f, 0.01}};
    for (const auto& c : cases) {
        playRegular(0, 0, 2, 4);
        // A zeroed record stands for nothing stored yet. Without it the result would be weighed
        // against what the previous case left behind.
        newUserDatabaseManager::sharedManager()->updateBestMoveAndDurWithGameNo(0, 0, 2, 0, 0.0, 0);
        layerCells* board = openBoard();
        if (c.seconds > 0.0f) {
            harness.advance(c.seconds, 10.0f);
        }
        // No time passes during this drag. In the second case the clock is therefore still at 0,
        // and the stored time is lifted to 0.01.
        drag({0, 0}, solutionOf(kLevel4));
        EXPECT_DOUBLE_EQ(stored(0, 0, 2).dur, c.stored) << c.seconds;
        // The board's own clock takes the clamped value too, so what it shows and what is stored
        // agree.
        EXPECT_DOUBLE_EQ(board->getElapsedTime(), c.stored);
        board->removeFromParent();
    }
}

// Count and time are judged separately, so a stored record may combine two solves. In the first
// case 15 moves in about 15 s meet a record of 20 moves in 5 s: the count becomes 15 and the time
// stays 5 s.
TEST_F(LayerCellsTest, OnlyABetterCountOrTimeIsStored) {
    const struct {
        const char* what;
        gameSolve before;
        bool takeBack;
        float secondsPerMove;
        int storedMoves;
        double storedTime;  // < 0: the measured time
        bool newPerfect;
    } cases[] = {
        {"slower but shorter keeps the old time", {0, 2, 20, 0, {}, 5.0, 0, {}}, false, 1.0f, 15, 5.0, true},
        {"faster but longer keeps the old count",
         {0, 2, 15, 1, {}, 30.0, 0, {}},
         true,
         0.0f,
         15,
         -1.0,
         false},
        // Perfect again, but neither shorter nor faster: not new, not stored.
        {"neither writes nothing", {0, 2, 15, 1, {}, 0.5, 0, {}}, false, 0.1f, 15, 0.5, false},
    };
    for (const auto& c : cases) {
        playRegular(0, 0, 2, 4);
        // The store decides what the clear may overwrite, and the ClearBest passed to openBoard is
        // what the board is told. Both get the same numbers, as in the game.
        newUserDatabaseManager::sharedManager()->updateBestMoveAndDurWithGameNo(
            0, 0, 2, c.before.bestmove, c.before.dur, c.before.perfect);
        game->newPerfect = true;  // must be cleared by the clear
        layerCells* board = openBoard({c.before.bestmove, c.before.dur});
        const std::string solution = solutionOf(kLevel4);
        if (c.takeBack) {
            // One move out, one back and one out again, then the 14 that remain: 17 moves, longer
            // than the stored 15.
            TCELLPOS head = drag({0, 0}, solution.substr(0, 1), 0.0f, false);
            harness.touchMove(at({0, 0}));
            harness.touchMove(at(head));
            harness.touchUp(at(head));
            drag(head, solution.substr(1));
        } else {
            drag({0, 0}, solution, c.secondsPerMove);
        }
        ASSERT_TRUE(board->isFinished()) << c.what;
        const gameSolve record = stored(0, 0, 2);
        EXPECT_EQ(record.bestmove, c.storedMoves) << c.what;
        // After the clear the board's clock has stopped, so it still gives exactly the time that
        // was offered to the store.
        const double expectTime = c.storedTime < 0.0 ? board->getElapsedTime() : c.storedTime;
        EXPECT_DOUBLE_EQ(record.dur, expectTime) << c.what;
        EXPECT_EQ(game->newPerfect, c.newPerfect) << c.what;
        board->removeFromParent();
    }
}

TEST_F(LayerCellsTest, MustSolvePackOpensTheNextLevelAndLastLevelIsKindTwo) {
    playRegular(kManiaPack, 0, 0, 5);
    // With the limit at level 0, clearing that level has to move it on by exactly one.
    game->lockLimit = 0;
    openBoard();
    drag({0, 0}, solutionOf(kLevel5));
    EXPECT_EQ(game->lockLimit, 1);
    ASSERT_EQ(recorder.clears.size(), 1u);
    EXPECT_EQ(recorder.clears[0].kind, 0);

    playRegular(kManiaPack, 5, 29, 5);
    // The list still holds the first clear, and the size check below expects just the new one.
    recorder.clears.clear();
    // The first board is still in the scene. It is finished and takes no touches, so this drag
    // draws on the new board alone.
    openBoard();
    drag({0, 0}, solutionOf(kLevel5));
    ASSERT_EQ(recorder.clears.size(), 1u);
    EXPECT_EQ(recorder.clears[0].kind, 2);  // perfect, yet the pack's last level
}

TEST_F(LayerCellsTest, LabelsShowMovesBestAndProgress) {
    playRegular(0, 0, 2, 4);
    const ClearBest best{24, 31.52};
    layerCells* board = openBoard(best);
    EXPECT_EQ(board->getMovesLabel()->getString(), "moves: 0 best: 24(31.52s)");
    EXPECT_EQ(board->getProgressLabel()->getString(), "connects(1->3): 0%");
    // The clock label belongs to time attack; regular play has none, so callers must expect null.
    EXPECT_EQ(board->getClockLabel(), nullptr);
    drag({0, 0}, solutionOf(kLevel4).substr(0, 3));
    EXPECT_EQ(board->getMovesLabel()->getString(), "moves: 3 best: 24(31.52s)");
    // The share counts cells, not moves: 3 moves cover 4 of the 16 cells, which is 25%. Counted in
    // moves it would be 3 of 15, or 20%.
    EXPECT_EQ(board->getProgressLabel()->getString(), "connects(1->3): 25%");
    // The marker rests on the head and blinks there.
    EXPECT_EQ(board->sprites().marker()->getPosition(), game->getScreenPos(board->model().path().back()));
    EXPECT_GT(board->sprites().marker()->getNumberOfRunningActions(), 0u);
    harness.advance(0.3f);
    EXPECT_TRUE(harness.saveFrame(boardview_test::screenshotPath("board_layer_4x4.png")));
}

namespace {

// The left end of a label's drawn box, and its right end, in the layer.
float leftEnd(const qz::Label* l) {
    // The anchor says which part of the scaled box lies at the position. With anchor 1, x 318,
    // width 200 and scale 0.5 the box runs from 218 to 318.
    return l->getPositionX() - l->getAnchorPoint().x * l->getContentSize().width * l->getScaleX();
}
float rightEnd(const qz::Label* l) {
    return leftEnd(l) + l->getContentSize().width * l->getScaleX();
}

}  // namespace

// A long best (many moves, over 100 s) beside the progress: the two labels
// share the row without running into each other.
TEST_F(LayerCellsTest, LabelsAboveTheBoardNeverRunIntoEachOther) {
    playRegular(0, 0, 2, 4);
    const ClearBest best{255, 3599.99};
    layerCells* board = openBoard(best);
    // Right and back, again and again: every step counts a move.
    std::string backAndForth;
    // 60 rounds give 120 moves, so the count has three digits and the label is at its widest
    // beside the long best.
    for (int i = 0; i < 60; ++i) {
        backAndForth += "12";
    }
    drag({0, 0}, backAndForth);
    const qz::Label* moves = board->getMovesLabel();
    const qz::Label* progress = board->getProgressLabel();
    ASSERT_GE(board->model().moveCount(), 100) << moves->getString();
    // Unshrunk, the two would overlap.
    ASSERT_GT(moves->getContentSize().width + progress->getContentSize().width, kWidth - 4.0f);
    // At least 12 units must stay free between the labels; the small term only absorbs float
    // rounding.
    EXPECT_LE(rightEnd(moves) + 12.0f, leftEnd(progress) + 1e-3f)
        << moves->getString() << " / " << progress->getString();
    // The layer's origin is the middle of the screen, so the visible width runs from -kWidth / 2
    // to kWidth / 2.
    EXPECT_GE(leftEnd(moves), -kWidth / 2);
    EXPECT_LE(rightEnd(progress), kWidth / 2);
    EXPECT_FLOAT_EQ(moves->getScale(), progress->getScale());
    harness.step();
    EXPECT_TRUE(harness.saveFrame(boardview_test::screenshotPath("board_labels_long_best.png")));
}

// The same in every language, with and without the time-attack clock in
// the middle; a row that fits keeps its full size. (Whether a row near the
// limit fits depends on the face the machine draws with.)
TEST_F(LayerCellsTest, LabelRowFitsInEveryLanguage) {
    // Full expects scale 1 and Shrunk a smaller one. Either checks just the limits and gaps, for
    // rows whose fit depends on the font.
    enum class Size { Full, Shrunk, Either };
    const struct {
        const char* left;
        const char* centre;  // empty: regular play
        const char* right;
        Size size;
    } cases[] = {
        {"moves: 64 best: 64(105.58s)", "", "connects(1->14): 100%", Size::Either},
        {"이동: 64 최고: 64(105.58초)", "", "연결(1->14): 100%", Size::Either},
        {"手数: 64 ベスト: 64(105.58秒)", "", "つながり(1->14): 100%", Size::Either},
        {"이동 횟수: 164 최고 기록: 164(3599.99초)", "", "연결된 공(1->14): 100%", Size::Shrunk},
        {"手数: 164 ベスト記録: 164(3599.99秒)", "", "つながったボール(1->14): 100%", Size::Shrunk},
        {"moves: 0 best: -", "", "connects(1->2): 0%", Size::Full},
        {"More 60.00", "30.73", "connects(1->14): 100%", Size::Either},
        {"More 9.00", "3.10", "connects(1->5): 0%", Size::Full},
        {"남은 시간 60.00", "30.73", "연결된 공의 수(1->14): 100%", Size::Shrunk},
        {"残り時間 60.00", "30.73", "つながったボールの数(1->14): 100%", Size::Shrunk},
    };
    // One row a case, drawn for a look at <build>/screenshots/.
    qz::Layer* rows = qz::Layer::create();
    // Puts x = 0 in the middle of the screen, as on the board's layer, so leftEnd and rightEnd can
    // be held against half the width here too.
    rows->setPosition(kWidth / 2, 0.0f);
    scene->addChild(rows);
    float y = kHeight - 60.0f;
    for (const auto& c : cases) {
        // Copies y when the lambda is made, so lowering y below moves the next row and not this
        // one.
        auto make = [rows, y](const char* text, qz::Vec2 anchor, float x) {
            qz::Label* l = qz::Label::createWithSystemFont(text, "HelveticaNeue", 28);
            l->setAnchorPoint(anchor);
            l->setPosition(x, y);
            rows->addChild(l);
            return l;
        };
        y -= 60.0f;
        qz::Label* left = make(c.left, {0.0f, 0.0f}, -kWidth / 2 + 2.0f);
        qz::Label* centre = *c.centre != '\0' ? make(c.centre, {0.5f, 0.0f}, 0.0f) : nullptr;
        qz::Label* right = make(c.right, {1.0f, 0.0f}, kWidth / 2 - 2.0f);
        // The labels need their text, anchor and position before this call, which scales them
        // together. The centre may be null.
        layerCells::fitLabelRow(left, centre, right, kWidth);
        // (A machine without a face for the text draws nothing to measure.)
        if (c.size != Size::Either && left->hasTexture() && right->hasTexture()) {
            EXPECT_EQ(left->getScale() == 1.0f, c.size == Size::Full) << c.left << " " << left->getScale();
        }
        EXPECT_LE(left->getScale(), 1.0f);
        EXPECT_GE(leftEnd(left), -kWidth / 2) << c.left;
        EXPECT_LE(rightEnd(right), kWidth / 2) << c.right;
        if (centre != nullptr) {
            EXPECT_LE(rightEnd(left) + 12.0f, leftEnd(centre) + 1e-3f) << c.left;
            EXPECT_LE(rightEnd(centre) + 12.0f, leftEnd(right) + 1e-3f) << c.right;
            EXPECT_FLOAT_EQ(centre->getScale(), left->getScale());
        } else {
            EXPECT_LE(rightEnd(left) + 12.0f, leftEnd(right) + 1e-3f) << c.left;
        }
        EXPECT_FLOAT_EQ(right->getScale(), left->getScale());
    }
    harness.step();
    EXPECT_TRUE(harness.saveFrame(boardview_test::screenshotPath("board_label_rows.png")));
}

TEST_F(LayerCellsTest, BlockedBoardIgnoresTouchesAndStopsTheClock) {
    playRegular(0, 0, 2, 4);
    layerCells* board = openBoard();
    harness.advance(1.0f);
    board->setInputBlocked(true);
    // Read after blocking, so the following 5 s must leave it exactly unchanged.
    const double before = board->getElapsedTime();
    harness.advance(5.0f);
    EXPECT_DOUBLE_EQ(board->getElapsedTime(), before);
    drag({0, 0}, "11");
    EXPECT_TRUE(board->model().path().empty());
    board->setInputBlocked(false);
    harness.advance(1.0f);
    // The clock goes on from where it stopped: only the second after unblocking is added, not the
    // 5 s spent blocked.
    EXPECT_TRUE(near(static_cast<float>(board->getElapsedTime()), static_cast<float>(before) + 1.0f, 0.02f));
}

TEST_F(LayerCellsTest, SecondFingerDoesNotDraw) {
    playRegular(0, 0, 2, 4);
    layerCells* board = openBoard();
    // The last argument tells the fingers apart; finger 0 owns the line from here on.
    harness.touchDown(at({0, 0}), 0);
    harness.touchMove(at({1, 0}), 0);
    harness.touchDown(at({0, 0}), 1);  // would cut the line back to ball 1
    EXPECT_EQ(board->model().path().size(), 2u);
    // The first finger must still be drawing after the second one came down, so the line grows to
    // a third cell.
    harness.touchMove(at({2, 0}), 0);
    EXPECT_EQ(board->model().path().size(), 3u);
}

TEST_F(LayerCellsTest, TimeAttackTakesTheOverrunFromTheReserve) {
    game->gameMode = kGameModeTimeAttack;
    game->gameNo = 2;
    game->setCellSize(6);
    game->boardTime = 4.0;
    game->reserveTime = 20.0;
    layerCells* board = openBoard();
    EXPECT_EQ(board->getClockLabel()->getString(), "4.00");
    harness.advance(10.0f);
    // The first 4 s come off the board's own time and the other 6 s off the reserve: 20 - 6 = 14.
    EXPECT_TRUE(near(static_cast<float>(game->reserveTime), 14.0f, 0.05f));
    EXPECT_EQ(board->getClockLabel()->getString(), "0.00");
    // The reserve has dropped just below 14, so the label already starts with 13. Its hundredths
    // depend on the frame steps and are left out.
    EXPECT_EQ(board->getMovesLabel()->getString().substr(0, 8), "More 13.");
    EXPECT_EQ(recorder.timeOvers, 0);
    // Solved: no stored result, the scene moves on at once.
    recorder.removeBoardOnClear = true;
    // The recorder removes the board during the last move of this drag, so the lift that follows
    // finds no board.
    drag({0, 0}, solutionOf(kLevel6Bridges));
    ASSERT_EQ(recorder.clears.size(), 1u);
    EXPECT_EQ(recorder.clears[0].text, "");
    EXPECT_EQ(recorder.board, nullptr);
    harness.step(2);  // the removed board goes without a trace

    // The next board runs the reserve out.
    recorder.removeBoardOnClear = false;
    openBoard();
    harness.advance(20.0f);
    EXPECT_EQ(recorder.timeOvers, 1);
    // The reserve stops at exactly 0 however far the last frame overshoots. The further second
    // below must not report the end again.
    EXPECT_DOUBLE_EQ(game->reserveTime, 0.0);
    harness.advance(1.0f);
    EXPECT_EQ(recorder.timeOvers, 1);
}

// Seconds with a point: a colon would read as minutes and seconds.
TEST_F(LayerCellsTest, TimeAttackClocksReadAsSecondsAndHundredths) {
    // The board's clock is capped at 99.99, as the 120 s case shows, while the reserve is not:
    // 125.5 is written out in full.
    const struct {
        double board, reserve;
        const char* clock;
        const char* more;
    } cases[] = {
        {5.73, 60.0, "5.73", "More 60.00"},
        {3.9, 20.0, "3.90", "More 20.00"},
        {32.0, 125.5, "32.00", "More 125.50"},
        {120.0, 0.07, "99.99", "More 0.07"},
    };
    for (const auto& c : cases) {
        game->gameMode = kGameModeTimeAttack;
        game->gameNo = 2;
        game->setCellSize(6);
        game->boardTime = c.board;
        game->reserveTime = c.reserve;
        layerCells* board = openBoard();
        EXPECT_EQ(board->getClockLabel()->getString(), c.clock) << c.board;
        EXPECT_EQ(board->getMovesLabel()->getString(), c.more) << c.reserve;
        board->removeFromParent();
        harness.step();
    }
}

TEST_F(LayerCellsTest, FreshTimeAttackBoardKeepsTheClock) {
    game->gameMode = kGameModeTimeAttack;
    game->gameNo = 2;
    game->setCellSize(6);
    layerCells* board = openBoard();
    // Leaves both a drawn line and a hint on the board, so the refresh has something of each to
    // clear.
    drag({0, 0}, solutionOf(kLevel6Bridges).substr(0, 5));
    board->showHint(true);
    harness.advance(1.0f);
    const double reserve = game->reserveTime;
    const double clock = board->getElapsedTime();
    // Clears line and hint but gives no time back; otherwise a player could gain time by starting
    // the board afresh.
    board->refresh2();
    EXPECT_TRUE(board->model().path().empty());
    EXPECT_EQ(board->model().hintLevel(), 0);
    EXPECT_DOUBLE_EQ(game->reserveTime, reserve);
    EXPECT_DOUBLE_EQ(board->getElapsedTime(), clock);
}

TEST_F(LayerCellsTest, UnreadableLevelShowsAMessageInsteadOfABoard) {
    const struct {
        int mode, pack, level, size;
    } cases[] = {
        {kGameModeRegular, 0, 3, 4},     // no row stored for this level
        {kGameModeTimeAttack, 3, 0, 7},  // no 7 x 7 rows at all
    };
    for (const auto& c : cases) {
        playRegular(c.pack, 0, c.level, c.size);
        // playRegular has just set the regular mode, so the case's own mode must be set after it
        // and before the board is made.
        game->gameMode = c.mode;
        // A board without a level still has to start, since openBoard checks for it. What follows
        // shows that neither touches nor clocks have any effect on it.
        layerCells* board = openBoard();
        ASSERT_NE(board->getMessageLabel(), nullptr);
        EXPECT_TRUE(board->getMessageLabel()->isVisible()) << c.mode;
        EXPECT_EQ(board->getMessageLabel()->getString(), "This level could not be loaded.");
        EXPECT_FALSE(board->sprites().dot({0, 0})->isVisible());
        drag({0, 0}, "111");
        EXPECT_TRUE(board->model().path().empty());
        const double clock = board->getElapsedTime();
        const double reserve = game->reserveTime;
        harness.advance(2.0f);
        EXPECT_DOUBLE_EQ(board->getElapsedTime(), clock) << c.mode;
        EXPECT_DOUBLE_EQ(game->reserveTime, reserve) << c.mode;
        // A fresh board fails the same way, without a crash.
        board->refresh2();
        EXPECT_TRUE(board->getMessageLabel()->isVisible()) << c.mode;
        board->showHint(true);
        EXPECT_TRUE(board->model().path().empty());
        EXPECT_TRUE(recorder.clears.empty());
        board->removeFromParent();
    }
}

TEST_F(LayerCellsTest, HintDrawsAThirdAndRestsTheMarkerOnItsHead) {
    playRegular(kManiaPack, 0, 0, 5);
    layerCells* board = openBoard();
    board->showHint(true);
    // 25 / 3 is rounded down to 8. The hint's moves count in the label like the player's own.
    EXPECT_EQ(board->model().moveCount(), 8);  // T = 25: a third is 8 moves
    EXPECT_EQ(board->getMovesLabel()->getString(), "moves: 8 best: -");
    EXPECT_EQ(board->sprites().marker()->getPosition(), game->getScreenPos(board->model().path().back()));
    // The player takes over from the hint's head.
    const TCELLPOS head = board->model().path().back();
    // The finger goes down on the hint's head, which continues the line, and plays the 16 moves
    // left of 24. The clear is still of kind 0, so the hint has not spoiled the perfect solve.
    drag(head, solutionOf(kLevel5).substr(8));
    ASSERT_EQ(recorder.clears.size(), 1u);
    EXPECT_EQ(recorder.clears[0].kind, 0);
}

TEST_F(LayerCellsTest, LineEndingWithCellsEmptyFailsAndFlashesThem) {
    playRegular(0, 0, 2, 4);
    layerCells* board = openBoard();
    // The line covers 4 of the 16 cells, so reaching the last ball ends the attempt without a
    // clear.
    drag({0, 0}, "333");  // straight up to ball 3, the last
    EXPECT_TRUE(recorder.clears.empty());
    // back() on an empty vector is undefined, so the test has to stop here if no sound came.
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back(), kEffectFail);
    EXPECT_TRUE(delayed.back());
    // (2, 2) lies off the drawn column and serves as a sample of the empty cells.
    spriteLine* empty = board->sprites().line({2, 2});
    EXPECT_TRUE(empty->getBarDot()->isVisible());
    EXPECT_EQ(empty->getBarDot()->getColor(), qz::Color3B(255, 90, 90));
    // The line's own cells do not flash.
    EXPECT_NE(board->sprites().line({0, 1})->getBarDot()->getColor(), qz::Color3B(255, 90, 90));
    harness.advance(1.0f);
    // The flash is temporary: after a second the dot on the empty cell must be hidden again.
    EXPECT_FALSE(empty->getBarDot()->isVisible());
}
