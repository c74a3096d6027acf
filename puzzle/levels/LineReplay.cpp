/*
 * Walks the stored moves one by one and returns a message at the first broken rule. No final scan
 * for unvisited cells is needed: the line has exactly T passes, an ordinary cell takes at most one
 * and a bridge at most one per axis, so T passes can only fit if all of them are used.
 */
#include "puzzle/levels/LineReplay.h"

#include <array>

namespace qz::levels {

std::string replayFault(const Level& level) {
    const int n = level.size;
    const int total = level.totalPasses();
    // A 5 x 5 board with 2 bridges has 27 passes, and the start is one of them, so 26 moves are
    // expected.
    if (static_cast<int>(level.moves.size()) != total - 1) {
        return "solution has " + std::to_string(level.moves.size()) + " moves, expected " +
               std::to_string(total - 1);
    }
    if (!level.onBoard(level.start.x, level.start.y) || level.at(level.start.x, level.start.y) != 1) {
        return "solution does not start on ball 1";
    }
    std::array<int, 64> passes{};
    std::array<int, 64> axes{};  // bit 0 horizontal pass made, bit 1 vertical
    Cell head = level.start;
    passes[head.x * n + head.y] = 1;
    int target = 2;
    int lastDir = -1;
    const int last = level.ballCount();
    for (size_t i = 0; i < level.moves.size(); ++i) {
        const char c = level.moves[i];
        if (c < '1' || c > '4') {
            return "move " + std::to_string(i + 1) + " is not a move";
        }
        const int dir = c - '1';
        // This looks at the cell being left. The start is ball 1, so lastDir has been set by the
        // time a bridge is left.
        if (level.at(head.x, head.y) == kBridge && dir != lastDir) {
            return "move " + std::to_string(i + 1) + " turns on a bridge";
        }
        if (level.at(head.x, head.y) == last) {
            return "the line goes on after the last ball";
        }
        const Cell next{head.x + kDx[dir], head.y + kDy[dir]};
        if (!level.onBoard(next.x, next.y)) {
            return "move " + std::to_string(i + 1) + " leaves the board";
        }
        const int idx = next.x * n + next.y;
        const int v = level.at(next.x, next.y);
        if (v == kBridge) {
            // Directions 0 and 1 change x and use bit 1, while 2 and 3 change y and use bit 2. A
            // bridge crossed both ways ends at 3.
            const int axis = dir < 2 ? 1 : 2;
            if ((axes[idx] & axis) != 0) {
                return "move " + std::to_string(i + 1) + " crosses a bridge twice the same way";
            }
            axes[idx] |= axis;
        } else if (passes[idx] != 0) {
            return "move " + std::to_string(i + 1) + " runs into the line";
        } else if (v > 0) {
            if (v != target) {
                return "move " + std::to_string(i + 1) + " reaches ball " + std::to_string(v) +
                       " out of order";
            }
            ++target;
        }
        ++passes[idx];
        head = next;
        lastDir = dir;
    }
    // target is one more than the last ball reached, so with 5 balls it must have come to 6.
    if (level.at(head.x, head.y) != last || target != last + 1) {
        return "solution does not end on the last ball";
    }
    return {};
}

}  // namespace qz::levels
