/*
 * Counts balls and bridges over the size * size cells in use, and converts between move characters
 * and lists of cells. Both conversions tie character '1' + d to entry d of kDx and kDy, so a walk
 * of neighbouring cells survives the round trip.
 */
#include "puzzle/levels/Level.h"

#include <algorithm>
#include <cstdlib>

namespace qz::levels {

int Level::ballCount() const {
    int k = 0;
    for (int i = 0; i < size * size; ++i) {
        // kBridge is 99 and would otherwise win the maximum over the ball numbers.
        if (cells[i] != kBridge) {
            k = std::max(k, cells[i]);
        }
    }
    return k;
}

int Level::bridgeCount() const {
    return static_cast<int>(std::count(cells.begin(), cells.begin() + size * size, kBridge));
}

std::vector<Cell> walkOf(Cell start, const std::string& moves) {
    std::vector<Cell> walk{start};
    for (char c : moves) {
        if (c < '1' || c > '4') {
            break;
        }
        // The new cell is computed before push_back can reallocate, so the reference is still good
        // when read.
        const Cell& last = walk.back();
        walk.push_back({last.x + kDx[c - '1'], last.y + kDy[c - '1']});
    }
    return walk;
}

std::string movesOf(const std::vector<Cell>& walk) {
    std::string moves;
    for (size_t i = 1; i < walk.size(); ++i) {
        const int dx = walk[i].x - walk[i - 1].x;
        const int dy = walk[i].y - walk[i - 1].y;
        int code = -1;
        for (int d = 0; d < 4; ++d) {
            if (kDx[d] == dx && kDy[d] == dy) {
                code = d;
            }
        }
        if (code < 0) {
            return {};
        }
        moves.push_back(static_cast<char>('1' + code));
    }
    return moves;
}

}  // namespace qz::levels
