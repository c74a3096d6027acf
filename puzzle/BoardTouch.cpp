// The touch rules of the board: starting and resuming the line, dragging it
// cell by cell, taking it back, cutting it back, and the end of the line.
#include "puzzle/BoardModel.h"

bool BoardModel::onTouchBegan(TCELLPOS cell) {
    touchActive_ = false;
    showTouchSprite();
    if (inputBlocked_ || !built_ || !isOnBoard(cell)) {
        return false;
    }
    // A line starts on ball 1 or resumes from any cell it passes; a tap
    // elsewhere may move the head without a drag.
    if (ballAt(cell) != 1 && !lineAt(cell).isOn()) {
        const bool moved = tapTo(cell);
        const bool drawing = moved && touchActive_;
        deliverPendingClear();
        return drawing;
    }
    const std::size_t before = path_.size();
    LineEdit cut{LineEdit::Kind::Cut, cell, {}};
    std::size_t i = before;
    while (i > 0 && !(path_[i - 1] == cell)) {
        --i;
    }
    if (i > 0) {
        cut.cells.assign(path_.begin() + static_cast<std::ptrdiff_t>(i), path_.end());
    }
    resumeAt(cell);
    if (!cut.cells.empty()) {
        remember(std::move(cut));
    }
    return true;
}

void BoardModel::resumeAt(TCELLPOS cell) {
    showNotiFindCell(false);
    cutBackTo(cell);
    touchFirstCellPos(cell);
    showNotiFindCell(true);
}

bool BoardModel::tapTo(TCELLPOS cell) {
    if (path_.empty()) {
        return false;
    }
    const TCELLPOS head = path_.back();
    if ((cell.x == head.x) == (cell.y == head.y)) {
        return false;  // the head itself, or not in its row or column
    }
    const int dir = cell.x > head.x   ? kDirRight
                    : cell.x < head.x ? kDirLeft
                    : cell.y > head.y ? kDirUp
                                      : kDirDown;
    // Every cell on the way must be free, so that a tap never takes back or
    // cuts; a bridge crossed once may still be crossed.
    for (TCELLPOS c = stepCellPos(head, dir);; c = stepCellPos(c, dir)) {
        const LineRecord& rec = lineAt(c);
        if (rec.isOn() && (c == cell || !rec.isBridge() || rec.isBridgeMade())) {
            return false;
        }
        if (c == cell) {
            break;
        }
    }
    bool moved = false;
    for (TCELLPOS c = head; !(c == cell);) {
        c = stepCellPos(c, dir);
        if (!playerStep(c)) {
            break;
        }
        moved = true;
    }
    return moved;
}

void BoardModel::cutBackTo(TCELLPOS cell) {
    // The newest visit counts: a bridge crossed twice is cut back to its
    // second crossing.
    std::size_t i = path_.size();
    while (i > 0 && !(path_[i - 1] == cell)) {
        --i;
    }
    if (i == 0) {
        return;
    }
    const int c = static_cast<int>(path_.size() - i);  // cells after the touched one
    for (int j = 0; j <= c; ++j) {
        const TCELLPOS removed = path_.back();
        if (j < c) {
            withdrawPass(removed);
            // The back sound rattles down the cut, capped at ten clicks.
            if (playsSounds() && j < 10) {
                listener_->playEffect(kEffectBack, 0.01f * static_cast<float>(j), EffectPlay::Delayed);
            }
            moveCount_ += 1;
        }
        // The touched cell keeps its pass and goes back on the path in
        // touchFirstCellPos; only the exit towards the cut cells goes.
        if (j >= 1) {
            LineRecord& rec = lineAt(removed);
            const int exit = rec.newestOutDir();
            rec.outBack();
            notifyLine(removed, LineChange::OutBack, exit);
        }
        path_.pop_back();
        updateLastDir();
        const int m = ballAt(removed);
        if (m >= 1) {
            targetBall_ = m;
            setCurrentColorForTarget();
        }
    }
}

void BoardModel::touchFirstCellPos(TCELLPOS pos) {
    // The path stays connected: the cell either starts the line or follows
    // the head it was cut back to.
    if (!built_ || !isOnBoard(pos) || (!path_.empty() && !areNeighbours(path_.back(), pos))) {
        return;
    }
    LineRecord& rec = lineAt(pos);
    if (!rec.isOn()) {
        rec.inWithDir(kDirNone, 0);
        notifyLine(pos, LineChange::In, kDirNone);
        filledCount_ += 1;
    }
    touchActive_ = true;
    path_.push_back(pos);
    updateLastDir();
    const int f = ballAt(pos);
    if (f < 1) {
        paintBackToBall(currentColor_, false);
        showTouchSprite();
        return;
    }
    if (f == 1) {
        moveCount_ = 0;
        undoneSinceStart_ = false;
    }
    if (f != maxBall_) {
        showNotiFindCell(false);
        targetBall_ = f + 1;
        showNotiFindCell(true);
        if (targetBall_ == 2 && playsSounds()) {
            listener_->playConnectWithPitch(0);
        }
        setCurrentColorForTarget();
    } else {
        // The line is finished at the last ball and cannot be extended.
        touchActive_ = false;
    }
    showTouchSprite();
}

bool BoardModel::onTouchMoved(TCELLPOS cell) {
    if (!touchActive_ || path_.empty() || !isOnBoard(cell)) {
        return false;
    }
    const TCELLPOS head = path_.back();
    if (cell.x != head.x && cell.y != head.y) {
        return true;  // ignored until the finger is back in the head's row or column
    }
    // A fast drag still moves cell by cell. The walk ends at the first
    // refusal, and once the line is finished on the last ball: a finished
    // line is never extended, even within one drag.
    TCELLPOS cur = head;
    while (!(cur == cell) && touchActive_) {
        TCELLPOS next = cur;
        if (cur.x != cell.x) {
            next.x += cell.x > cur.x ? 1 : -1;
        } else {
            next.y += cell.y > cur.y ? 1 : -1;
        }
        if (!playerStep(next)) {
            break;
        }
        cur = next;
    }
    const bool drawing = touchActive_;
    deliverPendingClear();
    return drawing;
}

bool BoardModel::keyMove(int dir) {
    if (inputBlocked_ || !built_) {
        return false;
    }
    if (path_.empty() || !touchActive_) {
        const TCELLPOS at = path_.empty() ? startPos_ : path_.back();
        if (!onTouchBegan(at)) {
            return false;
        }
    }
    const TCELLPOS next = stepCellPos(path_.back(), dir);
    const bool taken = isOnBoard(next) && playerStep(next);
    deliverPendingClear();
    return taken;
}

void BoardModel::touchUp() {
    touchActive_ = false;
    showTouchSprite();
}

bool BoardModel::touchMoveCellPos(TCELLPOS pos, bool withSound, bool noBackSound) {
    const bool taken = stepTo(pos, withSound, noBackSound);
    deliverPendingClear();
    return taken;
}

bool BoardModel::stepTo(TCELLPOS pos, bool withSound, bool noBackSound) {
    if (!built_ || path_.empty() || !isOnBoard(pos) || !areNeighbours(path_.back(), pos)) {
        return false;
    }
    const TCELLPOS head = path_.back();
    const LineRecord& target = lineAt(pos);
    if (target.isOn()) {
        if (path_.size() >= 2 && path_[path_.size() - 2] == pos) {
            takeBack(withSound, noBackSound);
            return true;
        }
        // The line may not run into itself; only a bridge crossed once takes
        // a second, crossing pass.
        if (!target.isBridge() || target.isBridgeMade()) {
            return false;
        }
    }
    // A line that has reached the last ball is finished: only taking it back
    // is allowed. Drags stop there anyway; this holds for hints whose stored
    // solution reaches the last ball too early.
    if (ballAt(head) == maxBall_) {
        return false;
    }
    const int g = dirBetween(head, pos);
    if (lineAt(head).isBridge() && g != lastDir_) {
        return false;  // no turns on a bridge
    }
    if (target.isOn() && target.passDir[0] != kDirNone &&
        isHorizontalDir(g) == isHorizontalDir(target.passDir[0])) {
        return false;  // the second pass must cross the first
    }
    const int h = ballAt(pos);
    if (h >= 1 && h != targetBall_) {
        return false;  // balls in ascending order only
    }
    if (h >= 1) {
        showNotiFindCell(false);
        targetBall_ = h + 1;
        showNotiFindCell(true);
        if (playsSounds() && withSound) {
            listener_->playConnectWithPitch(targetBall_ - 2);
        }
        changeBarColor();
    }
    stepInto(pos, g, h, withSound);
    if (h >= 1 && h == maxBall_) {
        finishAtLastBall(pos);
    }
    return true;
}

void BoardModel::takeBack(bool withSound, bool noBackSound) {
    const TCELLPOS head = path_.back();
    withdrawPass(head);
    moveCount_ += 1;
    path_.pop_back();
    updateLastDir();
    const int t = ballAt(head);
    if (t >= 1) {
        showNotiFindCell(false);
        targetBall_ = t;
        showNotiFindCell(true);
    }
    const TCELLPOS newHead = path_.back();
    LineRecord& newHeadRec = lineAt(newHead);
    const int exit = newHeadRec.newestOutDir();
    newHeadRec.outBack();
    notifyLine(newHead, LineChange::OutBack, exit);
    showTouchSprite();
    // Taking back into a segment re-opens it: it is dimmed again.
    if (ballAt(newHead) < 1) {
        setCurrentColorForTarget();
        paintBackToBall(currentColor_, false);
    }
    if (playsSounds() && withSound && !noBackSound) {
        listener_->playEffect(kEffectBack, 0.0f, EffectPlay::Immediate);
    }
}

void BoardModel::stepInto(TCELLPOS pos, int dir, int ball, bool withSound) {
    const TCELLPOS head = path_.back();
    setCurrentColorForTarget();
    LineRecord& rec = lineAt(pos);
    const bool wasMade = rec.isBridgeMade();
    lineAt(head).outWithDir(dir);
    if (!rec.isOn()) {
        filledCount_ += 1;
    }
    rec.inWithDir(dir, colorIndexFor(targetBall_));
    notifyLine(pos, LineChange::In, dir);
    if (!wasMade && rec.isBridgeMade()) {
        bridgeMadeCount_ += 1;
    }
    if (ball < 1) {
        listener_->lineMoveColor(head, currentColor_);
    }
    lineAt(head).setDir(dir);
    notifyLine(head, LineChange::SetDir, dir);
    listener_->ballSetOn(pos);
    if (playsSounds() && withSound) {
        listener_->playEffect(kEffectStep, 0.0f, EffectPlay::Immediate);
    }
    moveCount_ += 1;
    path_.push_back(pos);
    updateLastDir();
    touchActive_ = true;
    showTouchSprite();
}

void BoardModel::finishAtLastBall(TCELLPOS pos) {
    touchActive_ = false;
    showTouchSprite();
    if (filledCount_ + bridgeMadeCount_ != totalPasses()) {
        // The line stays; the cells that still lack a pass flash.
        listener_->playEffect(kEffectFail, 0.2f, EffectPlay::Delayed);
        for (int x = 0; x < size_; ++x) {
            for (int y = 0; y < size_; ++y) {
                if (!(TCELLPOS{x, y} == pos)) {
                    listener_->lineShowErrorNoti({x, y});
                }
            }
        }
        return;
    }
    // Told once the call that made the clear has done its own work. A solved
    // board has nothing left to undo.
    forgetHistory();
    clearPending_ = true;
}

void BoardModel::deliverPendingClear() {
    if (!clearPending_) {
        return;
    }
    clearPending_ = false;
    BoardListener* listener = listener_;
    listener->gameClear();  // nothing after this: the model may be gone
}
