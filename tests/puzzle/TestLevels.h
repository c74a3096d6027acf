// Small hand-made levels in the level-row formats, each with a complete
// stored solution. Pictures show row y = N - 1 at the top; numbers are balls,
// "+" bridges, "." empty cells.
#pragma once

#include <string>

#include "puzzle/BoardModel.h"

struct TestLevel {
    int size;
    const char* data;
    const char* data2;
};

//   3 . . .
//   . . . .
//   2 . . .
//   1 . . .
// Solution: along the bottom row, back along the second, and so on.
inline constexpr TestLevel kLevel4 = {4, "000000111322231113222", "01020003000000000000000000000000"};

//   . . . . .
//   . 3 . 4 .
//   . . 2 . .
//   . . . . .
//   1 . . . 5
inline constexpr TestLevel kLevel5 = {5, "000000111332422313231141314444",
                                      "01000000000000000300000002000000000004000500000000"};

//   . . . . . 2
//   3 . . + . .
//   . . . . . .
//   . . + . . .
//   . . . 4 5 .
//   1 . . . . .
// T = 38. The solution crosses (2,2) up, then left to right; (3,4) left to
// right, then up.
inline constexpr TestLevel kLevel6Bridges = {
    6, "0000001133331131442233222414244131144113324",
    "010000000300000000000000000099000000000400009900000500000000000000000002"};

//   . . . 2
//   . . . .
//   1 + + .
//   3 . . .
// Two neighbouring bridges. The solution runs right across both, comes up
// through (2,1) and down through (1,1). Turning down on (1,1) at the start
// looks like a short cut to ball 3; it is a turn on a bridge.
inline constexpr TestLevel kLevelBridgePair = {4, "00000111142331322241442",
                                               "03010000009900000099000000000002"};

inline bool loadTestLevel(BoardModel& board, const TestLevel& level) {
    if (!board.loadLevelStrings(level.size, level.data, level.data2)) {
        return false;
    }
    board.refresh();
    return true;
}
