// The board's model and its rules: the level content, the line being drawn,
// its counters, and every rule that changes them (touches, take-backs,
// cut-backs, move counting, the clear test and hints). Nothing here knows the
// engine: touches arrive as cell positions, and what the screen must show
// goes out through a BoardListener. The board layer owns one and drives it.
//
// Invariants kept by every rule:
// - consecutive cells of the path are neighbours; the first is ball 1 when
//   the player started the line;
// - an ordinary cell is on the path at most once, a bridge at most twice and
//   each time straight through;
// - filledCount counts the cells with a pass, bridgeMadeCount the bridges
//   with two;
// - targetBall is one more than the highest ball on the line (1 for an empty
//   line; K after a touch that resumes on ball K);
// - lastDir is the move into the head, kDirNone for a path shorter than two.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CommonSrc3/_common/util/SoundEffectIds.h"
#include "game/catalog/Color3B.h"
#include "puzzle/BallRecord.h"
#include "puzzle/BoardListener.h"
#include "puzzle/CellPos.h"
#include "puzzle/LevelCodec.h"
#include "puzzle/LevelRowChoice.h"
#include "puzzle/LevelSource.h"
#include "puzzle/LineRecord.h"
#include "puzzle/Palette.h"
#include "puzzle/PlayState.h"

class BoardModel {
  public:
    // Reads levels from the game's level store and draws time-attack rows
    // from the system's entropy.
    BoardModel();
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    void setListener(BoardListener* listener) { listener_ = listener ? listener : &silent_; }
    void setLevelSource(LevelSource source) { levelSource_ = std::move(source); }
    void setRandomSource(RandomSource source) { random_ = std::move(source); }

    // Chooses the level row for `play`, reads and decodes it and sets the
    // board's content, size and colour step. Leaves the line as it is;
    // refresh() clears it. Returns false, and leaves the board unplayable
    // until a later call succeeds, when the row is missing or cannot be
    // decoded.
    bool makeGameMapData(const PlayState& play);
    // The decoding half of makeGameMapData, for strings already at hand.
    bool loadLevelStrings(int n, const std::string& data, const std::string& data2);
    bool isBuilt() const { return built_; }
    // A fresh board of the same kind on the same model (time attack's next
    // board): hints start again at 0 and the line is cleared.
    bool refresh2(const PlayState& play);

    // Rules. Positions are cells; the board layer converts touch points.
    // One step of the line from its head to the neighbour `pos`; false when
    // the rules refuse it.
    bool touchMoveCellPos(TCELLPOS pos, bool withSound, bool noBackSound);
    void touchFirstCellPos(TCELLPOS pos);
    void touchUp();
    void refresh();
    void changeBarColor();
    void showNotiFindCell(bool on);
    Color3B colorFor(int target) const { return paletteColor(colorIndexFor(target)); }
    int colorIndexFor(int target) const;

    // Touch handlers. A touch on a free cell in the head's row or column,
    // with every cell between free, walks the line there step by step (a
    // move without a drag) and goes on drawing from there. onTouchBegan
    // returns whether the touch was taken; onTouchMoved returns whether the
    // finger is still drawing (a diagonal position is ignored while drawing
    // goes on; a position off the board is ignored and answers false). When
    // true the marker follows the finger.
    bool onTouchBegan(TCELLPOS cell);
    bool onTouchMoved(TCELLPOS cell);
    void onTouchEnded() { touchUp(); }
    // The keyboard's way of drawing: one step of the line from its head in
    // move `dir` (a step onto the second-last cell takes back). An empty line
    // starts at ball 1 first; a line that is not being drawn resumes at its
    // head. False when the rules refuse the step.
    bool keyMove(int dir);
    void onTouchCancelled() { touchUp(); }

    // Undo takes back the player's last change of the line: one step
    // (forward or back) or a whole cut; redo puts it back. Both replay the
    // change through the rules, so moves, sounds and colours follow as if the
    // player had drawn it, and a line with an undo since ball 1 was last
    // touched is never perfect. A new change empties the redo list; clearing
    // the line (refresh, a hint, a new board) and a clear empty both. False
    // when there is nothing to undo or redo, or input is blocked.
    bool undo();
    bool redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // Draws hintLevel thirds of the stored solution from ball 1, one more
    // third first when `take`; never the whole line.
    void showHint(bool take);
    // Clears the line, starts it at ball 1 and walks the first `steps` moves
    // of the stored solution (negative: all of them) through the same rules
    // as a drag, stopping at the first move they refuse. Returns the number
    // of moves taken. The one way hints, replays and tests play a stored
    // solution.
    int playSolution(int steps, bool withSound);
    // Draws a line kept from an earlier visit of the level: from ball 1
    // through `cells`, silently and through the same rules as a drag, then
    // counts `moves` (the player's own count, take-backs included; never
    // fewer than the steps). A line the rules refuse at any step, or one
    // that would complete the board, leaves the board empty: false.
    bool restoreLine(const std::vector<TCELLPOS>& cells, int moves);

    // Level content.
    int cellCount() const { return size_; }
    int colorStep() const { return colorStep_; }
    int maxBall() const { return maxBall_; }
    TCELLPOS ballPos(int k) const { return ballPos_[k]; }
    int bridgeCount() const { return bridgeCount_; }
    TCELLPOS startPos() const { return startPos_; }
    const std::string& solution() const { return solution_; }
    const LineRecord& line(TCELLPOS pos) const { return lines_[pos.x][pos.y]; }
    const BallRecord& ball(TCELLPOS pos) const { return balls_[pos.x][pos.y]; }
    bool isOnBoard(TCELLPOS pos) const;

    // Line state.
    const std::vector<TCELLPOS>& path() const { return path_; }
    int getSolveArrCnt() const { return static_cast<int>(path_.size()); }
    int filledCount() const { return filledCount_; }
    int bridgeMadeCount() const { return bridgeMadeCount_; }
    int moveCount() const { return moveCount_; }
    int targetBall() const { return targetBall_; }
    Color3B currentColor() const { return currentColor_; }
    int lastDir() const { return lastDir_; }
    bool touchActive() const { return touchActive_; }
    int hintLevel() const { return hintLevel_; }
    void setHintLevel(int level) { hintLevel_ = level; }
    bool inputBlocked() const { return inputBlocked_; }
    void setInputBlocked(bool blocked) { inputBlocked_ = blocked; }
    int levelNum() const { return levelNum_; }
    void setLevelNum(int num) { levelNum_ = num; }

    // Derived quantities: T passes make a full board, a complete line has
    // T - 1 moves, and a clear at exactly T - 1 counted moves is perfect.
    int totalPasses() const { return size_ * size_ + bridgeCount_; }
    int percentage() const;
    bool isSolved() const;
    bool isPerfect() const { return isSolved() && moveCount_ == totalPasses() - 1 && !undoneSinceStart_; }

  private:
    // One change of the line the player made, as undo and redo replay it.
    struct LineEdit {
        enum class Kind {
            Step,      // the line stepped into cells[0]
            TakeBack,  // the line stepped back off cells[0]
            Cut,       // a touch on `at` cut off `cells` (in path order)
        };
        Kind kind = Kind::Step;
        TCELLPOS at;
        std::vector<TCELLPOS> cells;
    };

    LineRecord& lineAt(TCELLPOS pos) { return lines_[pos.x][pos.y]; }
    int ballAt(TCELLPOS pos) const { return balls_[pos.x][pos.y].number; }
    // The step sounds belong to boards of the playable sizes.
    bool playsSounds() const { return size_ >= kMinBoardSize; }
    // Withdraws the newest pass of a cell, keeping filledCount and
    // bridgeMadeCount right.
    void withdrawPass(TCELLPOS pos);
    void takeBack(bool withSound, bool noBackSound);
    void cutBackTo(TCELLPOS cell);
    // The touch rule on a cell of the line (or ball 1): cut back to it and
    // make it the head.
    void resumeAt(TCELLPOS cell);
    // A tap on a free cell in the head's row or column: the line walks to it
    // step by step. False when the cell is not such a cell or the first step
    // is refused.
    bool tapTo(TCELLPOS cell);
    // A step the player made (drag, key or tap), kept for undo.
    bool playerStep(TCELLPOS pos);
    void remember(LineEdit edit);
    void forgetHistory();
    bool replay(const LineEdit& edit, bool forwards);
    void stepInto(TCELLPOS pos, int dir, int ball, bool withSound);
    void finishAtLastBall(TCELLPOS pos);
    bool stepTo(TCELLPOS pos, bool withSound, bool noBackSound);
    int walkSolution(int steps, bool withSound);
    // Tells the listener of a clear made during the current call. Every
    // public entry point that can clear the board calls it as its very last
    // act, since the listener may destroy this model in gameClear().
    void deliverPendingClear();
    // Paints the path from its head back to the last ball it holds (that
    // cell included).
    void paintBackToBall(Color3B color, bool finished);
    void setCurrentColorForTarget();
    // lastDir follows every change of the path, so that it is right even
    // while a cut-back is still under way.
    void updateLastDir();
    // The head display: recomputes lastDir, then tells the screen.
    void showTouchSprite();
    void notifyLine(TCELLPOS pos, LineChange change, int dir) { listener_->lineChanged(pos, change, dir); }

    BoardListener silent_;
    BoardListener* listener_ = &silent_;
    LevelSource levelSource_;
    RandomSource random_;

    bool built_ = false;
    int size_ = 0;
    int colorStep_ = 1;
    int maxBall_ = 0;
    TCELLPOS ballPos_[kMaxBalls + 1] = {};
    int bridgeCount_ = 0;
    TCELLPOS startPos_;
    std::string solution_;
    LineRecord lines_[kBoardCapacity][kBoardCapacity];
    BallRecord balls_[kBoardCapacity][kBoardCapacity];

    std::vector<TCELLPOS> path_;
    int filledCount_ = 0;
    int bridgeMadeCount_ = 0;
    int moveCount_ = 0;
    int targetBall_ = 1;
    Color3B currentColor_ = {0, 0, 0};
    int lastDir_ = kDirNone;
    int hintLevel_ = 0;
    bool touchActive_ = false;
    bool inputBlocked_ = false;
    bool clearPending_ = false;
    bool undoneSinceStart_ = false;
    std::vector<LineEdit> undo_;
    std::vector<LineEdit> redo_;
    int levelNum_ = -1;
};
