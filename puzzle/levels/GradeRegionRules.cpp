// Rules that look at a part of the board at once: what a stretch can reach,
// what the rest of the board hangs on, and regions not yet touched by the line.
#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "puzzle/levels/GradeRules.h"

namespace qz::levels {
namespace {

uint64_t bitOf(int c) {
    return uint64_t{1} << c;
}

// Cells reached from `from` over links that are not crossed out, entering
// only cells of `region`.
uint64_t flood(const GradeBoard& b, uint64_t from, uint64_t region) {
    uint64_t seen = from, todo = from;
    while (todo != 0) {
        const int c = std::countr_zero(todo);
        todo &= todo - 1;
        for (int i = 0; i < b.degree(c); ++i) {
            const int e = b.incident(c, i);
            const int w = b.other(e, c);
            if (b.link(e) != Link::kCross && (region & bitOf(w)) != 0 && (seen & bitOf(w)) == 0) {
                seen |= bitOf(w);
                todo |= bitOf(w);
            }
        }
    }
    return seen;
}

// Cells the line has not touched yet, balls excluded: every visit of such a
// region by the line keeps to one stretch.
uint64_t emptyCells(const GradeBoard& b) {
    uint64_t m = 0;
    for (uint64_t all = b.cells(); all != 0; all &= all - 1) {
        const int c = std::countr_zero(all);
        if (b.lines(c) == 0 && b.ball(c) == 0) {
            m |= bitOf(c);
        }
    }
    return m;
}

struct Tarjan {
    const GradeBoard& b;
    std::array<int, 64> order{}, low{};
    int counter = 0;
    int cut = -1;  // an open link whose removal splits the board
    void visit(int c, int via) {
        order[c] = low[c] = ++counter;
        for (int i = 0; i < b.degree(c); ++i) {
            const int e = b.incident(c, i);
            if (e == via || b.link(e) == Link::kCross) {
                continue;
            }
            const int w = b.other(e, c);
            if (order[w] == 0) {
                visit(w, e);
                low[c] = std::min(low[c], low[w]);
                if (low[w] > order[c] && b.link(e) == Link::kOpen && cut < 0) {
                    cut = e;
                }
            } else {
                low[c] = std::min(low[c], order[w]);
            }
        }
    }
};

}  // namespace

Outcome ruleReachNextBall(GradeBoard& b, GradeStep& step) {
    std::array<uint64_t, 64> nbr{};
    for (size_t i = 0; i < b.edges().size(); ++i) {
        if (b.link(static_cast<int>(i)) != Link::kCross) {
            const GradeEdge& e = b.edges()[i];
            nbr[e.a] |= bitOf(e.b);
            nbr[e.b] |= bitOf(e.a);
        }
    }
    std::array<uint64_t, 32> onStretch{};  // empty cells that may lie on stretch s
    for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
        const int c = std::countr_zero(m);
        for (uint32_t s = b.ball(c) == 0 ? b.stretches(c) : 0; s != 0; s &= s - 1) {
            onStretch[std::countr_zero(s)] |= bitOf(c);
        }
    }
    for (int s = 1; s < b.balls(); ++s) {
        const uint64_t target = bitOf(b.ballCell(s + 1));
        const uint64_t allowed = onStretch[s - 1] | target;
        // The stretch ends at ball s + 1 and passes no other ball.
        uint64_t reached = bitOf(b.ballCell(s)), frontier = reached;
        while (frontier != 0) {
            uint64_t grown = 0;
            for (uint64_t m = frontier; m != 0; m &= m - 1) {
                grown |= nbr[std::countr_zero(m)];
            }
            grown &= allowed & ~reached;
            reached |= grown;
            frontier = grown & ~target;
        }
        if ((reached & target) == 0) {
            step.cell = b.ballCell(s + 1);
            return Outcome::kContradiction;
        }
        const uint64_t lost = onStretch[s - 1] & ~reached;
        if (lost != 0) {
            step.cell = b.ballCell(s);
            for (uint64_t m = lost; m != 0; m &= m - 1) {
                if (!narrow(b, step, std::countr_zero(m), ~(1u << (s - 1)))) {
                    return Outcome::kContradiction;
                }
            }
            return Outcome::kFired;
        }
    }
    return Outcome::kNone;
}

Outcome ruleCutOff(GradeBoard& b, GradeStep& step) {
    const int start = std::countr_zero(b.cells());
    if (flood(b, bitOf(start), b.cells()) != b.cells()) {
        step.cell = start;
        return Outcome::kContradiction;
    }
    Tarjan t{b};
    t.visit(start, -1);
    if (t.cut < 0) {
        return Outcome::kNone;
    }
    step.cell = b.edges()[t.cut].a;
    markLine(b, step, t.cut);
    return Outcome::kFired;
}

Outcome ruleRegionStretch(GradeBoard& b, GradeStep& step) {
    const uint64_t empty = emptyCells(b);
    for (uint64_t left = empty; left != 0;) {
        const uint64_t region = flood(b, left & -left, empty);
        left &= ~region;
        int entrances = 0;
        uint32_t inside = b.allStretches(), outside = 0;
        for (uint64_t m = region; m != 0; m &= m - 1) {
            const int c = std::countr_zero(m);
            inside &= b.stretches(c);
            for (int i = 0; i < b.degree(c); ++i) {
                const int e = b.incident(c, i);
                const int w = b.other(e, c);
                if (b.link(e) == Link::kCross || (region & bitOf(w)) != 0) {
                    continue;
                }
                ++entrances;
                outside |= b.ball(w) > 0 ? b.openSides(b.ball(w)) : b.stretches(w);
            }
        }
        // Each visit takes two entrances; with three or fewer there is one
        // visit, so one stretch covers the whole region.
        if (entrances > 3) {
            continue;
        }
        const uint32_t keep = inside & outside;
        step.cell = std::countr_zero(region);
        if (entrances < 2 || keep == 0) {
            return Outcome::kContradiction;
        }
        for (uint64_t m = region; m != 0; m &= m - 1) {
            narrow(b, step, std::countr_zero(m), keep);
        }
        if (!step.narrowed.empty()) {
            return Outcome::kFired;
        }
    }
    return Outcome::kNone;
}

Outcome ruleStretchCount(GradeBoard& b, GradeStep& step) {
    std::array<uint64_t, 32> may{}, must{};  // empty cells that may lie, or do lie, on stretch s
    uint64_t blacks = 0;
    for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
        const int c = std::countr_zero(m);
        blacks |= b.black(c) ? bitOf(c) : 0;
        if (b.ball(c) != 0) {
            continue;
        }
        for (uint32_t s = b.stretches(c); s != 0; s &= s - 1) {
            may[std::countr_zero(s)] |= bitOf(c);
        }
        if (std::has_single_bit(b.stretches(c))) {
            must[std::countr_zero(b.stretches(c))] |= bitOf(c);
        }
    }
    // A bridge pass may join two cells of one colour; a stretch that may
    // take one need not alternate.
    std::vector<std::pair<int, int>> sameColourJumps;
    for (size_t i = 0; i < b.edges().size(); ++i) {
        const GradeEdge& e = b.edges()[i];
        if (e.jump && b.link(static_cast<int>(i)) != Link::kCross && b.black(e.a) == b.black(e.b)) {
            sameColourJumps.emplace_back(e.a, e.b);
        }
    }
    for (int s = 1; s < b.balls(); ++s) {
        const uint32_t bit = 1u << (s - 1);
        const int from = b.ballCell(s), to = b.ballCell(s + 1);
        const uint64_t on = may[s - 1] | bitOf(from) | bitOf(to);
        if (std::any_of(sameColourJumps.begin(), sameColourJumps.end(), [&](const std::pair<int, int>& j) {
                return (on & bitOf(j.first)) != 0 && (on & bitOf(j.second)) != 0;
            })) {
            continue;
        }
        // Between two balls the colours alternate: the cells between two
        // black balls hold one white more than black, and so on.
        const int wanted = b.black(from) == b.black(to) ? (b.black(from) ? -1 : 1) : 0;
        const uint64_t mayS = may[s - 1], mustS = must[s - 1];
        const int lo = std::popcount(mustS & blacks) - std::popcount(mayS & ~blacks);
        const int hi = std::popcount(mayS & blacks) - std::popcount(mustS & ~blacks);
        step.cell = from;
        if (wanted < lo || wanted > hi) {
            return Outcome::kContradiction;
        }
        if (lo == hi || (wanted != lo && wanted != hi)) {
            continue;
        }
        // At a bound every cell of one colour that may lie on the stretch
        // does, and every other one of the other colour does not.
        const uint64_t take = wanted == hi ? blacks : ~blacks;
        for (uint64_t m = mayS; m != 0; m &= m - 1) {
            const int c = std::countr_zero(m);
            if ((take & bitOf(c)) != 0) {
                narrow(b, step, c, bit);
            } else if ((mustS & bitOf(c)) == 0) {
                narrow(b, step, c, ~bit);
            }
        }
        if (!step.narrowed.empty()) {
            return Outcome::kFired;
        }
    }
    return Outcome::kNone;
}

Outcome ruleParity(GradeBoard& b, GradeStep& step) {
    const uint64_t empty = emptyCells(b);
    for (uint64_t left = empty; left != 0;) {
        const uint64_t region = flood(b, left & -left, empty);
        left &= ~region;
        int blacks = 0, whites = 0, entrances = 0;
        bool sameColourJump = false;
        for (uint64_t m = region; m != 0; m &= m - 1) {
            const int c = std::countr_zero(m);
            ++(b.black(c) ? blacks : whites);
            for (int i = 0; i < b.degree(c); ++i) {
                const int e = b.incident(c, i);
                const int w = b.other(e, c);
                if (b.link(e) == Link::kCross) {
                    continue;
                }
                if ((region & bitOf(w)) == 0) {
                    ++entrances;
                } else if (b.black(c) == b.black(w)) {
                    sameColourJump = true;
                }
            }
        }
        if (sameColourJump) {
            continue;
        }
        // The line crosses the region in visits that alternate colours, so
        // each visit has at most one cell more of one colour than the other;
        // each visit takes two entrances.
        const int surplus = blacks > whites ? blacks - whites : whites - blacks;
        const int visits = entrances / 2;
        step.cell = std::countr_zero(region);
        if (surplus > visits) {
            return Outcome::kContradiction;
        }
        if (surplus == 0 || surplus < visits) {
            continue;
        }
        // As many visits as surplus: every visit starts and ends on the
        // colour in surplus, and with no entrance to spare all are used.
        const bool major = blacks > whites;
        for (uint64_t m = region; m != 0; m &= m - 1) {
            const int c = std::countr_zero(m);
            for (int i = 0; i < b.degree(c); ++i) {
                const int e = b.incident(c, i);
                if (b.link(e) != Link::kOpen || (region & bitOf(b.other(e, c))) != 0) {
                    continue;
                }
                if (b.black(c) != major) {
                    markCross(b, step, e);
                } else if (entrances == 2 * surplus) {
                    markLine(b, step, e);
                }
            }
        }
        if (!step.lines.empty() || !step.crosses.empty()) {
            return Outcome::kFired;
        }
    }
    return Outcome::kNone;
}

}  // namespace qz::levels
