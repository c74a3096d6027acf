// The two level strings of a level row and what they decode to.
//
// data:  two unused characters, startPos.x and startPos.y as two decimal digits
//        each, then the solution, one move character per step ("1" x + 1,
//        "2" x - 1, "3" y + 1, "4" y - 1, anything else no move).
// data2: N * N fields of two decimal digits, x the outer and y the inner loop
//        (field x * N + y): 99 a bridge, 00 an empty cell, any other value
//        the ball of that number.
#pragma once

#include <string>

#include "puzzle/CellPos.h"

inline constexpr int kBoardCapacity = 15;  // cell arrays are 15 x 15; N never exceeds 8
inline constexpr int kMinBoardSize = 4;
inline constexpr int kMaxBoardSize = 8;
inline constexpr int kMaxBalls = 25;
inline constexpr int kBridgeField = 99;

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
// not to be used, when n is outside 4..8, a string is too short for its
// fields, a field is not two decimal digits, a ball number exceeds the 25
// balls a board can hold or is given twice, or the start lies off the board
// or not on ball 1. Never reads past the strings.
bool decodeLevel(int n, const std::string& data, const std::string& data2, LevelContent& out);
