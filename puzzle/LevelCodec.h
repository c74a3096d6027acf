// What a level row decodes to for the board model. The row's two strings
// (data: the start and the stored solution; data2: the grid of balls and
// bridges) are read and written by the level core's codec,
// `puzzle/levels/LevelCodec.h`, which documents their fields; the level tool
// writes the shipped rows with it.
#pragma once

#include <string>

#include "puzzle/CellPos.h"
#include "puzzle/levels/Level.h"

inline constexpr int kBoardCapacity = 15;  // cell arrays are 15 x 15; N never exceeds 8
inline constexpr int kMinBoardSize = qz::levels::kMinSize;
inline constexpr int kMaxBoardSize = qz::levels::kMaxSize;
inline constexpr int kMaxBalls = 25;

struct LevelContent {
    int size = 0;
    int maxBall = 0;
    TCELLPOS ballPos[kMaxBalls + 1] = {};  // index 1..maxBall
    int bridgeCount = 0;
    TCELLPOS startPos;
    std::string solution;
    // Ball number of each cell (-1 for none) and its bridge flag; only the
    // size x size corner is filled.
    int ball[kBoardCapacity][kBoardCapacity] = {};
    bool bridge[kBoardCapacity][kBoardCapacity] = {};
};

// Decodes a level row for an n x n board. Returns false, and `out` is then
// not to be used, when n is outside 4..8, a string does not hold its fields
// (data2 holds exactly n * n fields), a field is not two decimal digits, a ball number exceeds the 25
// balls a board can hold or is given twice, or the start lies off the board
// or not on ball 1. Never reads past the strings.
bool decodeLevel(int n, const std::string& data, const std::string& data2, LevelContent& out);
