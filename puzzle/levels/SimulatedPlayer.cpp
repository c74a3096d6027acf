#include "puzzle/levels/SimulatedPlayer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

#include "puzzle/levels/GradeBoard.h"
#include "puzzle/levels/Rng.h"

namespace qz::levels {
namespace {

// Cells a short trial follows before the player gives it up.
constexpr int kShortTrial = 6;
// Nested trials inside one trial before the player gives it up.
constexpr int kNestedRounds = 6;

enum class Seen { kNothing, kDeduced, kContradiction };

struct Run {
    Rng rng;
    uint64_t examined = 0;
    int deepest = 0;
};

struct ChainEnd {
    int end = 0;          // the other end
    int cells = 0;        // cells on the chain
    int first = 0;        // ball nearest the start, 0 for none
    int last = 0;         // ball farthest from it
    bool ordered = true;  // the balls along it count up or down by one
    int step = 0;         // +1 or -1 once two balls are seen
};

// Follows the line from `c`, which has at most one line link, to the other end.
ChainEnd walk(const GradeBoard& b, int c) {
    ChainEnd out;
    int prev = -1, cur = c;
    for (int guard = 0; guard <= b.cellCount(); ++guard) {
        ++out.cells;
        if (const int k = b.ball(cur); k > 0) {
            if (out.first == 0) {
                out.first = k;
            } else {
                const int d = k - out.last;
                if ((d != 1 && d != -1) || (out.step != 0 && d != out.step)) {
                    out.ordered = false;
                }
                out.step = d;
            }
            out.last = k;
        }
        int next = -1;
        for (int i = 0; i < b.degree(cur) && next < 0; ++i) {
            const int e = b.incident(cur, i);
            if (b.link(e) == Link::kLine && b.other(e, cur) != prev) {
                next = b.other(e, cur);
            }
        }
        if (next < 0) {
            break;
        }
        prev = cur;
        cur = next;
    }
    out.end = cur;
    return out;
}

// Whether a line from end `c` to end `w` is impossible: it closes a loop, puts
// balls out of order along one chain, or joins the first ball to the last
// with cells left over.
bool badJoin(const GradeBoard& b, int c, int w) {
    const ChainEnd from = walk(b, c);  // c ... from.end
    if (from.end == w) {
        return true;
    }
    const ChainEnd to = walk(b, w);  // w ... to.end
    // Balls of the joined chain, from from.end through c, w to to.end:
    // those of `from` reversed, then those of `to`.
    int seq[4], n = 0;
    if (from.first != 0) {
        seq[n++] = from.last;
        if (from.last != from.first) {
            seq[n++] = from.first;
        }
    }
    if (to.first != 0) {
        seq[n++] = to.first;
        if (to.last != to.first) {
            seq[n++] = to.last;
        }
    }
    if (!from.ordered || !to.ordered) {
        return true;
    }
    if (n >= 2) {
        // The two chains' own steps and the step across the join agree.
        int inner = 0;
        if (from.first != 0 && to.first != 0) {
            inner = to.first - from.first;
            if (inner != 1 && inner != -1) {
                return true;
            }
        }
        const int down = from.step == 0 ? 0 : -from.step;  // from, read towards c
        for (int s : {down, inner, to.step}) {
            for (int t : {down, inner, to.step}) {
                if (s != 0 && t != 0 && s != t) {
                    return true;
                }
            }
        }
    }
    const int lo = n == 0 ? 0 : *std::min_element(seq, seq + n);
    const int hi = n == 0 ? 0 : *std::max_element(seq, seq + n);
    return lo == 1 && hi == b.balls() && from.cells + to.cells < b.cellCount();
}

// What a look at cell `c` shows, applied to the board; the cells whose links
// changed are added to `touched`.
Seen examine(GradeBoard& b, int c, std::vector<int>& touched) {
    if (b.lines(c) > b.need(c) || b.lines(c) + b.open(c) < b.need(c)) {
        return Seen::kContradiction;
    }
    if (b.open(c) == 0) {
        return Seen::kNothing;
    }
    const bool full = b.lines(c) == b.need(c);
    const bool forced = b.lines(c) + b.open(c) == b.need(c);
    if (full || forced) {
        for (int i = 0; i < b.degree(c); ++i) {
            const int e = b.incident(c, i);
            if (b.link(e) == Link::kOpen) {
                b.setLink(e, full ? Link::kCross : Link::kLine);
                touched.push_back(b.other(e, c));
            }
        }
        touched.push_back(c);
        return Seen::kDeduced;
    }
    for (int i = 0; i < b.degree(c); ++i) {
        const int e = b.incident(c, i);
        const int w = b.other(e, c);
        if (b.link(e) == Link::kOpen && b.lines(w) < b.need(w) && badJoin(b, c, w)) {
            b.setLink(e, Link::kCross);
            touched.push_back(w);
            touched.push_back(c);
            return Seen::kDeduced;
        }
    }
    return Seen::kNothing;
}

// Whether the board can still become one line: every cell can get its ends,
// every cell can be reached, no loop, and every chain holds its balls in order.
bool hangsTogether(const GradeBoard& b) {
    const int first = std::countr_zero(b.cells());
    uint64_t reached = 1ull << first;
    std::array<int, 64> stack{};
    int top = 0;
    stack[top++] = first;
    while (top > 0) {
        const int c = stack[--top];
        if (b.lines(c) > b.need(c) || b.lines(c) + b.open(c) < b.need(c)) {
            return false;
        }
        for (int i = 0; i < b.degree(c); ++i) {
            const int e = b.incident(c, i);
            const int w = b.other(e, c);
            if (b.link(e) != Link::kCross && (reached >> w & 1) == 0) {
                reached |= 1ull << w;
                stack[top++] = w;
            }
        }
    }
    if (reached != b.cells()) {
        return false;
    }
    uint64_t onChains = 0;
    for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
        const int c = std::countr_zero(m);
        if (b.lines(c) >= 2 || (onChains >> c & 1) != 0) {
            continue;
        }
        const ChainEnd ch = walk(b, c);
        if (!ch.ordered) {
            return false;
        }
        const bool ends = std::min(ch.first, ch.last) == 1 && std::max(ch.first, ch.last) == b.balls();
        if (ends && ch.cells < b.cellCount()) {
            return false;
        }
        // Mark the chain's cells, walking it again.
        int prev = -1, cur = c;
        while (cur >= 0 && (onChains >> cur & 1) == 0) {
            onChains |= 1ull << cur;
            int next = -1;
            for (int i = 0; i < b.degree(cur) && next < 0; ++i) {
                const int e = b.incident(cur, i);
                if (b.link(e) == Link::kLine && b.other(e, cur) != prev) {
                    next = b.other(e, cur);
                }
            }
            prev = cur;
            cur = next;
        }
    }
    return onChains == b.cells();  // a cell left over lies on a loop
}

// Follows what the cells in `queue` force, as far as `limit` deductions (no
// limit when negative). True when a contradiction shows.
bool follow(GradeBoard& b, std::vector<int> queue, int limit, Run& run) {
    std::vector<int> touched;
    int deduced = 0;
    while (!queue.empty()) {
        const int c = queue.back();
        queue.pop_back();
        ++run.examined;
        touched.clear();
        const Seen seen = examine(b, c, touched);
        if (seen == Seen::kContradiction) {
            return true;
        }
        if (seen == Seen::kDeduced) {
            if (limit >= 0 && ++deduced > limit) {
                return false;
            }
            queue.insert(queue.end(), touched.begin(), touched.end());
        }
    }
    return false;
}

bool refutes(GradeBoard& t, int e, int depth, Run& run);

// One round of trials over the board: the first link whose trial (at
// `depth`) ends in a contradiction is decided the other way. False when none.
bool tryRound(GradeBoard& b, int depth, Run& run) {
    std::vector<int> cells;
    for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
        if (b.open(std::countr_zero(m)) > 0) {
            cells.push_back(std::countr_zero(m));
        }
    }
    for (size_t i = cells.size(); i > 1; --i) {
        std::swap(cells[i - 1], cells[run.rng.below(static_cast<int>(i))]);
    }
    for (int c : cells) {
        ++run.examined;
        const int flip = run.rng.below(2);
        for (int i = 0; i < b.degree(c); ++i) {
            const int e = b.incident(c, i);
            if (b.link(e) != Link::kOpen) {
                continue;
            }
            for (int k = 0; k < 2; ++k) {
                const Link as = (k ^ flip) == 0 ? Link::kLine : Link::kCross;
                GradeBoard t = b;
                t.setLink(e, as);
                if (refutes(t, e, depth, run)) {
                    b.setLink(e, as == Link::kLine ? Link::kCross : Link::kLine);
                    return true;
                }
            }
        }
    }
    return false;
}

// Whether setting link `e` on `t` (already done) leads to a contradiction:
// depth 1 follows a few forced cells, 2 follows them all and looks whether the
// board still hangs together, 3 also makes trials of its own inside.
bool refutes(GradeBoard& t, int e, int depth, Run& run) {
    const std::vector<int> start = {t.edges()[e].a, t.edges()[e].b};
    if (depth == 1) {
        return follow(t, start, kShortTrial, run);
    }
    if (follow(t, start, -1, run) || !hangsTogether(t)) {
        return true;
    }
    for (int round = 0; depth >= 3 && round < kNestedRounds; ++round) {
        GradeBoard before = t;
        if (!tryRound(t, 2, run)) {
            return false;
        }
        // Follow what the decided link forces.
        std::vector<int> changed;
        for (size_t f = 0; f < t.edges().size(); ++f) {
            if (t.link(static_cast<int>(f)) != before.link(static_cast<int>(f))) {
                changed.push_back(t.edges()[f].a);
                changed.push_back(t.edges()[f].b);
            }
        }
        if (follow(t, changed, -1, run) || !hangsTogether(t)) {
            return true;
        }
    }
    return false;
}

bool solved(const GradeBoard& b) {
    for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
        const int c = std::countr_zero(m);
        if (b.lines(c) != b.need(c)) {
            return false;
        }
    }
    return hangsTogether(b);
}

// One run; false when the player gets stuck or meets a contradiction.
bool play(const Level& level, Run& run) {
    GradeBoard b(level);
    if (!b.valid()) {
        return false;
    }
    // Bridges are crossed straight: seen at once, for free.
    for (size_t e = 0; e < b.edges().size(); ++e) {
        if (b.edges()[e].jump) {
            b.setLink(static_cast<int>(e), Link::kLine);
        }
    }
    std::vector<int> cells, touched;
    for (int guard = 0; guard < 4 * static_cast<int>(b.edges().size()) + 8; ++guard) {
        cells.clear();
        for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
            if (b.open(std::countr_zero(m)) > 0) {
                cells.push_back(std::countr_zero(m));
            }
        }
        if (cells.empty()) {
            return solved(b);
        }
        for (size_t i = cells.size(); i > 1; --i) {
            std::swap(cells[i - 1], cells[run.rng.below(static_cast<int>(i))]);
        }
        bool progress = false;
        for (int c : cells) {
            ++run.examined;
            const Seen seen = examine(b, c, touched);
            if (seen == Seen::kContradiction) {
                return false;
            }
            if (seen == Seen::kDeduced) {
                progress = true;
                break;
            }
        }
        for (int depth = 1; depth <= 3 && !progress; ++depth) {
            if (tryRound(b, depth, run)) {
                progress = true;
                run.deepest = std::max(run.deepest, depth);
            }
        }
        if (!progress) {
            return false;
        }
    }
    return false;
}

}  // namespace

PlayerEffort simulatePlayer(const Level& level, const PlayerOptions& options) {
    PlayerEffort out;
    out.finished = true;
    const int runs = std::max(1, options.runs);
    for (int r = 0; r < runs; ++r) {
        Run run{Rng(mixSeed(options.seed + static_cast<uint64_t>(r), 0x5eed))};
        if (!play(level, run)) {
            out.finished = false;
        }
        out.cells += static_cast<double>(run.examined) / runs;
        out.deepest = std::max(out.deepest, run.deepest);
    }
    return out;
}

}  // namespace qz::levels
