/*
 * Maps a grid and its stored solution through the square's symmetries; the key encodes every image
 * and keeps the smallest text.
 */
#include "puzzle/levels/Symmetry.h"

#include <algorithm>

#include "puzzle/levels/LevelCodec.h"

namespace qz::levels {
namespace {

// The diagonal swap comes before the mirrors, and the order matters: with n = 5 and symmetry 5,
// (1, 0) becomes (0, 1) and then (4, 1).
Cell map(Cell c, int n, int symmetry) {
    const int m = n - 1;
    Cell r = c;
    if (symmetry & 4) {
        r = {r.y, r.x};  // reflect in the diagonal
    }
    if (symmetry & 1) {
        r.x = m - r.x;
    }
    if (symmetry & 2) {
        r.y = m - r.y;
    }
    return r;
}

}  // namespace

Level transformed(const Level& level, int symmetry) {
    Level out = level;
    const int n = level.size;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const Cell c = map({x, y}, n, symmetry);
            out.set(c.x, c.y, level.at(x, y));
        }
    }
    // Directions turn with the board, so the moves are rebuilt from the mapped cells.
    std::vector<Cell> walk = walkOf(level.start, level.moves);
    for (Cell& c : walk) {
        c = map(c, n, symmetry);
    }
    out.start = walk.front();
    out.moves = movesOf(walk);
    return out;
}

std::string canonicalKey(const Level& level) {
    std::string best;
    for (int s = 0; s < 8; ++s) {
        Level t = transformed(level, s);
        const std::string key = encodeGrid(t);
        // No string sorts below the empty one best starts as, so the first key is taken
        // unconditionally.
        if (s == 0 || key < best) {
            best = key;
        }
    }
    return std::to_string(level.size) + ":" + best;
}

}  // namespace qz::levels
