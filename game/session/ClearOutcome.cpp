/*
 * Weighs moves and time separately against the stored best, so a clear that improves just one of
 * them still sets store, and the perfect mark is then taken from this board.
 */
#include "game/session/ClearOutcome.h"

#include "game/catalog/GameInfo.h"

ClearKind clearKindOf(const ClearPlace& place, bool perfect) {
    // The end of a pack outranks a perfect: with 180 levels, position 179 gives PackEnd either
    // way.
    if (!place.timeAttack && place.packLevelCount > 0 && place.position == place.packLevelCount - 1) {
        return ClearKind::PackEnd;
    }
    return perfect ? ClearKind::Perfect : ClearKind::Complete;
}

ClearOutcome clearOutcome(const ClearBoard& board, const ClearBest& stored, const ClearPlace& place) {
    ClearOutcome out;
    out.kind = clearKindOf(place, board.perfect);
    // The next level of a must-solve pack opens.
    out.lockLimit = place.position == place.lockLimit ? place.lockLimit + 1 : place.lockLimit;
    out.best = stored;
    out.elapsed = board.elapsed;
    if (stored.moves == 0 || board.moves < stored.moves) {
        out.best.moves = board.moves;
        out.store = true;
    }
    if (stored.time == 0.0 || board.elapsed < stored.time) {
        // A stored time of 0 means none, so 0 is raised to 0.01; 4000 seconds becomes 3599.99.
        double t = board.elapsed;
        if (t >= 3600.0) {
            t = kMaxStoredTime;
        } else if (t <= 0.0) {
            t = kMinStoredTime;
        }
        out.elapsed = t;
        out.best.time = t;
        out.store = true;
    }
    if (out.store) {
        out.perfectMark = board.perfect ? 1 : 0;
        // The last level of a pack congratulates instead and earns no star.
        out.starDue = out.kind != ClearKind::PackEnd;
    }
    if (place.position >= 0 && place.position < kLevelTypeSize) {
        // The merged best decides, not this clear alone: with 10 passes and a stored 8, a replay
        // in 12 moves still gives 2.
        if (out.best.moves >= board.totalPasses) {
            out.levelMark = 1;
        } else if (out.best.moves >= 1) {
            out.levelMark = 2;
        }
    }
    return out;
}
