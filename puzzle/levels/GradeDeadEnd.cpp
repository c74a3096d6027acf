// The dead-end rule: at a fork, a person looks a few forced moves down each
// way and refuses the one that runs into a wall.
#include <array>
#include <bit>

#include "puzzle/levels/GradeRules.h"

namespace qz::levels {
namespace {

// How many forced cells a person follows down one way of a fork.
constexpr int kLookAhead = 4;

// Whether making `e` a line would close its chain into a loop.
bool closesLoop(const GradeBoard& b, int e) {
    const int target = b.edges()[e].b;
    int prev = -1, cur = b.edges()[e].a;
    for (int n = 0; n < 64; ++n) {
        int next = -1;
        for (int i = 0; i < b.degree(cur) && next < 0; ++i) {
            const int f = b.incident(cur, i);
            if (f != e && b.link(f) == Link::kLine && b.other(f, cur) != prev) {
                next = b.other(f, cur);
            }
        }
        if (next < 0) {
            return cur == target;
        }
        prev = cur;
        cur = next;
    }
    return true;  // only a loop is this long
}

// Applies the full-cell and forced-cell rules outward from the cells of link
// `e`, which was just set, for up to kLookAhead cells. False on a
// contradiction, with the cell where it showed in `where`.
bool followForced(GradeBoard& t, int e, int& where) {
    std::array<int, 64> queue{};
    std::array<bool, 64> queued{};
    int head = 0, size = 0, followed = 0;
    auto push = [&](int c) {
        if (!queued[c]) {
            queued[c] = true;
            queue[(head + size++) % 64] = c;
        }
    };
    push(t.edges()[e].a);
    push(t.edges()[e].b);
    while (size > 0) {
        const int c = queue[head];
        head = (head + 1) % 64;
        --size;
        queued[c] = false;
        if (t.lines(c) > t.need(c) || t.lines(c) + t.open(c) < t.need(c)) {
            where = c;
            return false;
        }
        if (t.open(c) == 0) {
            continue;
        }
        const bool full = t.lines(c) == t.need(c);
        if (!full && t.lines(c) + t.open(c) != t.need(c)) {
            continue;
        }
        if (++followed > kLookAhead) {
            return true;
        }
        for (int i = 0; i < t.degree(c); ++i) {
            const int f = t.incident(c, i);
            if (t.link(f) != Link::kOpen) {
                continue;
            }
            if (!full && closesLoop(t, f)) {
                where = c;
                return false;
            }
            t.setLink(f, full ? Link::kCross : Link::kLine);
            push(t.other(f, c));
        }
    }
    return true;
}

}  // namespace

Outcome ruleDeadEnd(GradeBoard& b, GradeStep& step) {
    // A fork: a cell that needs one more link and has two left.
    for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
        const int c = std::countr_zero(m);
        if (b.open(c) != 2 || b.lines(c) + 1 != b.need(c)) {
            continue;
        }
        for (int i = 0; i < b.degree(c); ++i) {
            const int e = b.incident(c, i);
            if (b.link(e) != Link::kOpen) {
                continue;
            }
            GradeBoard trial = b;
            trial.setLink(e, Link::kLine);
            int where = -1;
            if (!followForced(trial, e, where)) {
                step.cell = where;
                markCross(b, step, e);
                return Outcome::kFired;
            }
        }
    }
    return Outcome::kNone;
}

}  // namespace qz::levels
