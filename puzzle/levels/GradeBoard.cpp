/*
 * Turns a level grid into a graph of cells and possible links, and answers questions about the
 * links decided so far. The constructor builds the link list once, and copies of the board share
 * it. After that setLink changes link states and keeps the per-cell counts in step, so finished,
 * chains and the rules that try links can rely on those counts without recounting.
 */
#include "puzzle/levels/GradeBoard.h"

#include <algorithm>
#include <bit>

#include "puzzle/levels/Solver.h"

namespace qz::levels {

GradeBoard::GradeBoard(const Level& level)
    : size_(level.size), edges_(std::make_shared<const std::vector<GradeEdge>>()) {
    // A rejected board keeps valid_ false and the empty link list from the initialiser, so edges()
    // still has a vector to return.
    if (!gridIsWellFormed(level) || level.ballCount() > 32) {
        return;
    }
    balls_ = level.ballCount();
    const int n = size_;
    for (int c = 0; c < n * n; ++c) {
        const int v = level.cells[c];
        if (v == kBridge) {
            continue;
        }
        cells_ |= uint64_t{1} << c;
        ++cellCount_;
        ball_[c] = v;
        if (v > 0) {
            ballCell_[v] = c;
        }
    }
    auto edges = std::make_shared<std::vector<GradeEdge>>();
    // Links towards x + 1 and y + 1 only, so that each pair is listed once; a
    // run of bridges joins the cells beyond its two ends.
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            if (level.at(x, y) == kBridge) {
                continue;
            }
            for (int d : {0, 2}) {
                int nx = x + kDx[d], ny = y + kDy[d];
                bool jump = false;
                while (level.onBoard(nx, ny) && level.at(nx, ny) == kBridge) {
                    nx += kDx[d];
                    ny += kDy[d];
                    jump = true;
                }
                // A run of bridges that reaches the border has no cell beyond it and gives no
                // link.
                if (!level.onBoard(nx, ny)) {
                    continue;
                }
                const int a = x * n + y, b = nx * n + ny;
                const int e = static_cast<int>(edges->size());
                edges->push_back({a, b, jump});
                inc_[a][incCount_[a]++] = e;
                inc_[b][incCount_[b]++] = e;
            }
        }
    }
    edges_ = std::move(edges);
    for (int c = 0; c < n * n; ++c) {
        // Every link starts as kOpen, so the open count is the cell's degree. A ball can only lie
        // on the stretches it borders, any other cell on all of them.
        open_[c] = incCount_[c];
        stretches_[c] = ball_[c] > 0 ? sides(ball_[c]) : allStretches();
    }
    valid_ = true;
}

int GradeBoard::edgeBetween(int a, int b) const {
    for (int i = 0; i < incCount_[a]; ++i) {
        if (other(inc_[a][i], a) == b) {
            return inc_[a][i];
        }
    }
    return -1;
}

void GradeBoard::setLink(int e, Link v) {
    const Link old = links_[e];
    if (old == v) {
        return;
    }
    for (int c : {(*edges_)[e].a, (*edges_)[e].b}) {
        // Each comparison counts as 0 or 1: kOpen to kLine gives open - 1 and lines + 1, while
        // kLine back to kOpen undoes both.
        open_[c] += (v == Link::kOpen) - (old == Link::kOpen);
        lines_[c] += (v == Link::kLine) - (old == Link::kLine);
    }
    links_[e] = v;
}

// The first and last balls have one side, the others two: ball 3 of 5 gives bits 1 and 2,
// stretches 2 and 3.
uint32_t GradeBoard::sides(int b) const {
    uint32_t m = 0;
    if (b > 1) {
        m |= 1u << (b - 2);
    }
    if (b < balls_) {
        m |= 1u << (b - 1);
    }
    return m;
}

uint32_t GradeBoard::sideOf(int b, int e) const {
    const int w = other(e, ballCell_[b]);
    if (ball_[w] > 0) {
        const int lo = std::min(b, ball_[w]);
        // Directly linked balls must be consecutive: 3 and 4 give bit 2, stretch 3, but 3 and 5
        // give 0.
        return std::max(b, ball_[w]) - lo == 1 ? 1u << (lo - 1) : 0u;
    }
    return stretches_[w] & sides(b);
}

uint32_t GradeBoard::openSides(int b) const {
    const int c = ballCell_[b];
    uint32_t taken = 0;
    for (int i = 0; i < incCount_[c]; ++i) {
        const int e = inc_[c][i];
        if (links_[e] == Link::kLine) {
            const uint32_t s = sideOf(b, e);
            // A neighbour that may still lie on both sides gives two bits and settles neither, so
            // only a single bit takes a side.
            if (std::has_single_bit(s)) {
                taken |= s;
            }
        }
    }
    return sides(b) & ~taken;
}

// Compares link counts only; a closed loop also meets them, and chains() is what detects it.
bool GradeBoard::finished() const {
    for (uint64_t m = cells_; m != 0; m &= m - 1) {
        const int c = std::countr_zero(m);
        if (lines_[c] != need(c)) {
            return false;
        }
    }
    return true;
}

// Walks each chain from one end to the other, marking its cells. On false, out is only partly
// filled.
bool GradeBoard::chains(Chains& out) const {
    out.count = 0;
    std::array<int, 64>& chainOf = out.of;
    chainOf.fill(-1);
    for (uint64_t m = cells_; m != 0; m &= m - 1) {
        const int start = std::countr_zero(m);
        if (lines_[start] > 2) {
            return false;
        }
        // Cells with two links are inside a chain or loop, so no walk starts there. A cell already
        // marked is the far end of an earlier walk.
        if (lines_[start] == 2 || chainOf[start] >= 0) {
            continue;
        }
        const int id = out.count;
        Chain ch{start, start, 0};
        int prev = -1, cur = start;
        for (;;) {
            chainOf[cur] = id;
            ch.cells |= uint64_t{1} << cur;
            int next = -1;
            for (int i = 0; i < incCount_[cur]; ++i) {
                const int e = inc_[cur][i];
                // Skipping prev keeps the walk from turning back; at the start it is -1, which
                // matches no cell.
                if (links_[e] == Link::kLine && other(e, cur) != prev) {
                    next = other(e, cur);
                    break;
                }
            }
            if (next < 0) {
                break;
            }
            if (chainOf[next] >= 0 || lines_[next] > 2) {
                return false;
            }
            prev = cur;
            cur = next;
        }
        // For a cell without links the walk stops at once, leaving a and b equal.
        ch.b = cur;
        out.list[out.count++] = ch;
    }
    for (uint64_t m = cells_; m != 0; m &= m - 1) {
        if (chainOf[std::countr_zero(m)] < 0) {
            return false;  // every cell of a loop has two links and no end
        }
    }
    return true;
}

}  // namespace qz::levels
