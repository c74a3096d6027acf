// Undo and redo of the player's changes of the line. A change is replayed
// through the same rules as a drag or a touch, never by restoring a copy of
// the state: the counters, colours, sounds and the perfect mark then follow
// from the rules alone.
#include "puzzle/BoardModel.h"

bool BoardModel::playerStep(TCELLPOS pos) {
    const TCELLPOS head = path_.back();
    const std::size_t before = path_.size();
    if (!stepTo(pos, true, false)) {
        return false;
    }
    if (path_.size() > before) {
        remember({LineEdit::Kind::Step, head, {pos}});
    } else {
        remember({LineEdit::Kind::TakeBack, pos, {head}});
    }
    return true;
}

void BoardModel::remember(LineEdit edit) {
    redo_.clear();
    // A change that solved the board ends its history (finishAtLastBall).
    if (!clearPending_) {
        undo_.push_back(std::move(edit));
    }
}

void BoardModel::forgetHistory() {
    undo_.clear();
    redo_.clear();
}

bool BoardModel::undo() {
    if (inputBlocked_ || !built_ || undo_.empty()) {
        return false;
    }
    LineEdit edit = std::move(undo_.back());
    undo_.pop_back();
    undoneSinceStart_ = true;
    if (!replay(edit, false)) {
        // The line is not where the history says: nothing of it can be
        // trusted any more.
        forgetHistory();
    } else {
        redo_.push_back(std::move(edit));
    }
    touchUp();
    deliverPendingClear();
    return true;
}

bool BoardModel::redo() {
    if (inputBlocked_ || !built_ || redo_.empty()) {
        return false;
    }
    LineEdit edit = std::move(redo_.back());
    redo_.pop_back();
    if (!replay(edit, true)) {
        forgetHistory();
    } else if (!clearPending_) {
        undo_.push_back(std::move(edit));
    }
    touchUp();
    deliverPendingClear();
    return true;
}

bool BoardModel::replay(const LineEdit& edit, bool forwards) {
    if (path_.empty() || edit.cells.empty()) {
        return false;
    }
    const bool extend = (edit.kind == LineEdit::Kind::Step) == forwards;
    if (edit.kind == LineEdit::Kind::Cut) {
        if (forwards) {
            // The touch again, on the cell that was touched.
            if (!(path_.back() == edit.cells.back())) {
                return false;
            }
            resumeAt(edit.at);
            return path_.back() == edit.at;
        }
        // The cut-off cells drawn again, one step each.
        if (!(path_.back() == edit.at)) {
            return false;
        }
        for (const TCELLPOS& cell : edit.cells) {
            if (!stepTo(cell, true, false)) {
                return false;
            }
        }
        return true;
    }
    const TCELLPOS cell = edit.cells.front();
    if (extend) {
        // A step into the cell: it follows the head the change started from.
        return path_.back() == edit.at && stepTo(cell, true, false);
    }
    // A step back off the cell, onto the cell before it.
    return path_.size() >= 2 && path_.back() == cell && path_[path_.size() - 2] == edit.at &&
           stepTo(edit.at, true, false);
}
