// The part of the play state a board is built from. The game manager holds
// these values; the board gets a copy so that it builds and tests without it.
#pragma once

enum : int {
    kGameModeRegular = 0,
    kGameModeTimeAttack = 1,
    // The daily puzzle: one level made for a date, whose source holds that
    // one row.
    kGameModeDaily = 2,
};

struct PlayState {
    int mode = kGameModeRegular;
    int pack = 0;
    int page = 0;
    int level = 0;
    int cellCount = 4;  // board size N
};
