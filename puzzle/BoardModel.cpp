// Level content, the line's bookkeeping helpers, refresh and hints. The touch
// rules are in BoardTouch.cpp.
#include "puzzle/BoardModel.h"

#include <algorithm>

BoardModel::BoardModel() : levelSource_(defaultLevelSource()), random_(defaultRandomSource()) {}

// built_ drops first and is raised only at the end of loadLevelStrings(), so after any failure the
// hints, solution walks and restores refuse to run.
bool BoardModel::makeGameMapData(const PlayState& play) {
    built_ = false;
    const int num = chooseLevelRow(play, random_);
    if (num < 1 || !levelSource_) {
        return false;
    }
    const std::vector<std::string> row = levelSource_(play.cellCount, num);
    if (row.size() < 2) {
        return false;
    }
    return loadLevelStrings(play.cellCount, row[0], row[1]);
}

bool BoardModel::loadLevelStrings(int n, const std::string& data, const std::string& data2) {
    built_ = false;
    LevelContent content;
    // Decoded into a local, so bad strings leave the balls and bridges of the former level as they
    // were.
    if (!decodeLevel(n, data, data2, content)) {
        return false;
    }
    size_ = n;
    colorStep_ = colorStepForSize(n);
    // The whole capacity is wiped, or a small board after a larger one would keep its outer balls
    // and bridges.
    for (int x = 0; x < kBoardCapacity; ++x) {
        for (int y = 0; y < kBoardCapacity; ++y) {
            balls_[x][y] = BallRecord{};
            lines_[x][y].clearBridge();
        }
    }
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            balls_[x][y].setNumber(content.ball[x][y], colorStep_);
            if (content.bridge[x][y]) {
                lines_[x][y].setBridge();
            }
        }
    }
    maxBall_ = content.maxBall;
    for (int k = 0; k <= kMaxBalls; ++k) {
        ballPos_[k] = content.ballPos[k];
    }
    bridgeCount_ = content.bridgeCount;
    startPos_ = content.startPos;
    solution_ = std::move(content.solution);
    forgetHistory();
    built_ = true;
    // The path and its passes still belong to the former level here; refresh() clears them, as
    // refresh2() does straight after.
    listener_->contentChanged();
    return true;
}

bool BoardModel::refresh2(const PlayState& play) {
    hintLevel_ = 0;
    // Stops the old target's pulse before a new level can change which balls exist.
    showNotiFindCell(false);
    if (play.mode == kGameModeTimeAttack && !makeGameMapData(play)) {
        return false;
    }
    refresh();
    return true;
}

bool BoardModel::isOnBoard(TCELLPOS pos) const {
    return pos.x >= 0 && pos.x < size_ && pos.y >= 0 && pos.y < size_;
}

// A segment takes the colour of the ball it leaves, target - 1, whose place is one less again:
// target 3 leaves ball 2 and asks for place 1.
int BoardModel::colorIndexFor(int target) const {
    return paletteIndex(colorStep_, target - 2);
}

int BoardModel::percentage() const {
    const int total = totalPasses();
    // Rounds down, so 100 appears only with every pass made: 30 of 31 gives 3000 / 31 = 96.
    return total > 0 ? ((filledCount_ + bridgeMadeCount_) * 100) / total : 0;
}

// Filling every pass is not enough: the line must also end on the last ball.
bool BoardModel::isSolved() const {
    return built_ && !path_.empty() && maxBall_ >= 1 && ballAt(path_.back()) == maxBall_ &&
           filledCount_ + bridgeMadeCount_ == totalPasses();
}

void BoardModel::refresh() {
    // Uses the old targetBall_, so it has to run before the reset below; the call at the end
    // starts the pulse of ball 1. hintLevel_ is left alone, which showHint() relies on.
    showNotiFindCell(false);
    for (int x = 0; x < kBoardCapacity; ++x) {
        for (int y = 0; y < kBoardCapacity; ++y) {
            lines_[x][y].removeAllDir();
            if (isOnBoard({x, y})) {
                notifyLine({x, y}, LineChange::Cleared, kDirNone);
            }
        }
    }
    path_.clear();
    updateLastDir();
    targetBall_ = 1;
    filledCount_ = 0;
    moveCount_ = 0;
    bridgeMadeCount_ = 0;
    touchActive_ = false;
    undoneSinceStart_ = false;
    forgetHistory();
    showTouchSprite();
    showNotiFindCell(true);
}

void BoardModel::showNotiFindCell(bool on) {
    if (targetBall_ < 1 || targetBall_ > maxBall_) {
        return;
    }
    listener_->ballNoti(targetBall_, on);
}

void BoardModel::changeBarColor() {
    // Runs once targetBall has moved past the ball just reached, before that
    // ball's cell joins the path: the finished segment is the one of
    // targetBall - 2, coloured like the ball it started from.
    paintBackToBall(paletteColor(paletteIndex(colorStep_, targetBall_ - 3)), true);
}

void BoardModel::paintBackToBall(Color3B color, bool finished) {
    // Walks from the head back to the nearest ball and colours that ball's cell too before
    // stopping.
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        if (finished) {
            listener_->lineChangeColor(*it, color);
        } else {
            listener_->lineMoveColor(*it, color);
        }
        if (ballAt(*it) >= 1) {
            break;
        }
    }
}

void BoardModel::setCurrentColorForTarget() {
    currentColor_ = colorFor(targetBall_);
    listener_->touchMarkerColor(currentColor_);
}

void BoardModel::updateLastDir() {
    const std::size_t n = path_.size();
    lastDir_ = n >= 2 ? dirBetween(path_[n - 2], path_[n - 1]) : kDirNone;
}

void BoardModel::showTouchSprite() {
    updateLastDir();
    listener_->showTouchSprite();
}

void BoardModel::withdrawPass(TCELLPOS pos) {
    LineRecord& rec = lineAt(pos);
    // The made state and the direction are read first, because inBack() takes the pass away. A
    // cell still on afterwards keeps its place in filledCount_; a bridge no longer made is taken
    // off bridgeMadeCount_.
    const bool wasMade = rec.isBridgeMade();
    const int withdrawn = rec.passCount > 0 ? rec.passDir[rec.passCount - 1] : kDirNone;
    rec.inBack();
    notifyLine(pos, LineChange::InBack, withdrawn);
    if (!rec.isOn()) {
        filledCount_ -= 1;
    }
    if (wasMade && !rec.isBridgeMade()) {
        bridgeMadeCount_ -= 1;
    }
}

void BoardModel::showHint(bool take) {
    if (!built_) {
        return;
    }
    refresh();
    if (take) {
        hintLevel_ += 1;
    }
    // Thirds of the line, never the last move: the player always finishes.
    // Counted wide, so that no hint level can overflow the product.
    const int total = totalPasses();
    const long long asked = static_cast<long long>(hintLevel_) * (total / 3);
    // With 25 passes a third is 8: levels 1 and 2 give 8 and 16 steps, level 3 asks for 24 and is
    // held at 23, one short of the 24 moves.
    const int steps = asked >= total - 2 ? total - 2 : static_cast<int>(asked);
    walkSolution(steps, true);
    touchActive_ = false;
    showTouchSprite();
    // No hint reaches the last move, so no clear is pending here.
}

int BoardModel::playSolution(int steps, bool withSound) {
    const int taken = walkSolution(steps, withSound);
    // Comes last, with the result in a local, because the listener may destroy the model during
    // the clear.
    deliverPendingClear();
    return taken;
}

bool BoardModel::restoreLine(const std::vector<TCELLPOS>& cells, int moves) {
    if (!built_ || cells.empty() || static_cast<int>(cells.size()) >= totalPasses()) {
        return false;
    }
    if (!path_.empty()) {
        refresh();
    }
    if (!isOnBoard(cells.front()) || ballAt(cells.front()) != 1) {
        return false;
    }
    touchFirstCellPos(cells.front());
    bool whole = !path_.empty();
    for (std::size_t i = 1; whole && i < cells.size(); ++i) {
        whole = isOnBoard(cells[i]) && areNeighbours(path_.back(), cells[i]) && stepTo(cells[i], false, true);
    }
    touchUp();
    // A line that broke off or came out with another length is dropped whole, never kept in part.
    if (!whole || path_.size() != cells.size()) {
        refresh();
        return false;
    }
    moveCount_ = std::max(moveCount_, moves);
    return true;
}

// Restarts from the start cell and takes the solution's moves through stepTo() until the count is
// reached or a move is refused. A negative count means the whole solution. A clear it brings about
// stays pending for the caller to deliver.
int BoardModel::walkSolution(int steps, bool withSound) {
    if (!built_) {
        return 0;
    }
    if (!path_.empty()) {
        refresh();
    }
    touchFirstCellPos(startPos_);
    if (path_.empty()) {
        return 0;
    }
    const std::size_t limit =
        steps < 0 ? solution_.size() : std::min(solution_.size(), static_cast<std::size_t>(steps));
    int taken = 0;
    for (std::size_t i = 0; i < limit; ++i) {
        const TCELLPOS next = stepCellPos(path_.back(), solutionCharDir(solution_[i]));
        if (!isOnBoard(next) || !stepTo(next, withSound, false)) {
            break;
        }
        ++taken;
    }
    return taken;
}
