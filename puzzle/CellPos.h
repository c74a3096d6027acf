// Cell positions and the codes of the moves between neighbouring cells.
// Column x grows to the right, row y grows upwards; (0, 0) is the bottom left
// cell of the board.
#pragma once

struct TCELLPOS {
    int x = 0;
    int y = 0;

    friend bool operator==(const TCELLPOS&, const TCELLPOS&) = default;
};

// Move codes. The level's solution string writes them as the characters "1"
// to "4" (code + 1).
enum : int {
    kDirNone = -1,
    kDirRight = 0,  // x + 1
    kDirLeft = 1,   // x - 1
    kDirUp = 2,     // y + 1
    kDirDown = 3,   // y - 1
};

inline bool isHorizontalDir(int dir) {
    return dir == kDirRight || dir == kDirLeft;
}
inline bool isVerticalDir(int dir) {
    return dir == kDirUp || dir == kDirDown;
}

// The neighbour of pos in direction dir; pos itself for kDirNone or any other
// value.
inline TCELLPOS stepCellPos(TCELLPOS pos, int dir) {
    switch (dir) {
        case kDirRight:
            return {pos.x + 1, pos.y};
        case kDirLeft:
            return {pos.x - 1, pos.y};
        case kDirUp:
            return {pos.x, pos.y + 1};
        case kDirDown:
            return {pos.x, pos.y - 1};
        default:
            return pos;
    }
}

// Code of the move from `from` to `to`. Only meaningful for neighbours: equal
// columns give up when `to` lies above, else down; otherwise left when `to`
// lies to the left, else right.
inline int dirBetween(TCELLPOS from, TCELLPOS to) {
    if (from.x == to.x) {
        return to.y > from.y ? kDirUp : kDirDown;
    }
    return to.x < from.x ? kDirLeft : kDirRight;
}

inline bool areNeighbours(TCELLPOS a, TCELLPOS b) {
    const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    return dx + dy == 1;
}

// Move code of one character of a solution string, kDirNone for a character
// that does not move.
inline int solutionCharDir(char c) {
    return (c >= '1' && c <= '4') ? c - '1' : kDirNone;
}
