#pragma once
// A level as the level core sees it: the grid of balls and bridges and the
// stored solution line. Independent of the game's board model so that the
// solver, grader and generator build without the game.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qz::levels {

inline constexpr int kMinSize = 4;
inline constexpr int kMaxSize = 8;
inline constexpr int kBridge = 99;
inline constexpr int kEmpty = 0;
// Balls beyond this share a palette colour with an earlier ball.
inline constexpr int kMaxBalls = 21;

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

// Direction codes of the level strings: '1' x+1, '2' x-1, '3' y+1, '4' y-1.
inline constexpr int kDx[4] = {1, -1, 0, 0};
inline constexpr int kDy[4] = {0, 0, 1, -1};

struct Level {
    int size = 0;
    // Cell content indexed x * size + y: kEmpty, kBridge or a ball number.
    std::array<int, kMaxSize * kMaxSize> cells{};
    // The stored solution: first cell and one move character per step.
    Cell start;
    std::string moves;

    int at(int x, int y) const { return cells[x * size + y]; }
    void set(int x, int y, int v) { cells[x * size + y] = v; }
    bool onBoard(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size; }
    int ballCount() const;    // highest ball number K
    int bridgeCount() const;  // B
    // Total passes T: every cell once, every bridge a second time.
    int totalPasses() const { return size * size + bridgeCount(); }
    bool operator==(const Level&) const = default;
};

// The walk of a move string from a start cell, including the start. Stops at
// the first character that is not a move; cells may leave the board.
std::vector<Cell> walkOf(Cell start, const std::string& moves);
// The move string of a walk of neighbouring cells; empty when two consecutive
// cells are not neighbours.
std::string movesOf(const std::vector<Cell>& walk);

}  // namespace qz::levels
