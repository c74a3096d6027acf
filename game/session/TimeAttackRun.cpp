/*
 * Looks up time-attack modes and runs a run's two clocks, the board's allowance first and then the
 * reserve.
 */
#include "game/session/TimeAttackRun.h"

#include "game/catalog/GameInfo.h"

static_assert(kTimeAttackModeCount <= kTimeAttackEntries, "every mode has a row of the catalog's table");

std::optional<TimeAttackMode> timeAttackMode(int index) {
    if (index < 0 || index >= kTimeAttackModeCount) {
        return std::nullopt;
    }
    return TimeAttackMode{index + 4, _timeattackInfo[index].boardSeconds,
                          _timeattackInfo[index].reserveSeconds};
}

bool isNewTimeAttackBest(int storedBest, int solved) {
    return solved > storedBest;
}

bool TimeAttackRun::advance(double elapsed) {
    // With 2 seconds on the board, 10 in reserve and 5 elapsed, the board reaches -3, the reserve
    // drops to 7 and the board returns to 0.
    board -= elapsed;
    if (board >= 0.0) {
        return false;
    }
    // The overrun comes out of the run's reserve.
    reserve += board;
    board = 0.0;
    if (reserve < 0.0) {
        reserve = 0.0;
        return true;
    }
    return false;
}
