// The clocks of a time-attack run, apart from any drawing: each board has its
// own allowance that counts down, an overrun comes out of the run's reserve,
// and the run is over when the reserve is spent. The board layer tells the
// run the time that passed and shows the clocks it reads back.
//
// The modes of the time-attack menu live here too: mode i plays boards of
// size i + 4 with the allowance and reserve of the catalog's table.
#pragma once

#include <optional>

// The modes the menu offers (board sizes 4x4 to 8x8).
inline constexpr int kTimeAttackModeCount = 5;

struct TimeAttackMode {
    int boardSize = 0;
    int boardSeconds = 0;    // the allowance of each board
    int reserveSeconds = 0;  // the reserve a run starts with
};

// The mode of menu index `index`; empty for an index the menu does not offer.
std::optional<TimeAttackMode> timeAttackMode(int index);

// A run is a new best only when it solved strictly more boards than the
// stored best: equalling it is not.
bool isNewTimeAttackBest(int storedBest, int solved);

struct TimeAttackRun {
    double board = 0.0;    // what is left of this board's allowance
    double reserve = 0.0;  // what is left of the run's reserve
    // Runs the clocks on by `elapsed` seconds. True when the run's time is
    // over; the clocks then stand at zero. Neither clock goes below zero.
    bool advance(double elapsed);
};
