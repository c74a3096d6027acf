// Rules that look at one cell, one link or one chain at a time.
#include <bit>
#include <cstdint>

#include "puzzle/levels/GradeRules.h"

namespace qz::levels {
namespace {

// Visits cells in rising index order until `f` returns false. The mask is copied before the first
// call, so `f` may change links on the board while the walk goes on.
template <typename F>
void eachCell(const GradeBoard& b, F f) {
    for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
        if (!f(std::countr_zero(m))) {
            return;
        }
    }
}

}  // namespace

// Board and step change together, so the step lists just what was applied. The rules here call
// this for open links only, which keeps a link from being recorded twice.
void markLine(GradeBoard& b, GradeStep& step, int e) {
    b.setLink(e, Link::kLine);
    step.lines.push_back(e);
}

void markCross(GradeBoard& b, GradeStep& step, int e) {
    b.setLink(e, Link::kCross);
    step.crosses.push_back(e);
}

// Only a real change is recorded, so callers can read progress off step.narrowed. With stretches
// 0b0110 and keep 0b0011 the cell is left with 0b0010. An empty result is still stored and
// recorded before false is returned.
bool narrow(GradeBoard& b, GradeStep& step, int c, uint32_t keep) {
    const uint32_t m = b.stretches(c) & keep;
    if (m != b.stretches(c)) {
        b.setStretches(c, m);
        step.narrowed.emplace_back(c, m);
    }
    return m != 0;
}

// Takes one open jump link per call; the caller repeats the rule until it returns kNone.
Outcome ruleBridgePass(GradeBoard& b, GradeStep& step) {
    for (size_t e = 0; e < b.edges().size(); ++e) {
        if (b.edges()[e].jump && b.link(static_cast<int>(e)) == Link::kOpen) {
            step.cell = b.edges()[e].a;
            markLine(b, step, static_cast<int>(e));
            return Outcome::kFired;
        }
    }
    return Outcome::kNone;
}

// Both cell rules also catch the cell that can no longer be completed.
Outcome ruleFullCell(GradeBoard& b, GradeStep& step) {
    Outcome out = Outcome::kNone;
    eachCell(b, [&](int c) {
        // With need 2, three lines are a contradiction, while two lines and one open link cross
        // out that link.
        if (b.lines(c) > b.need(c)) {
            step.cell = c;
            // Without the test for open links, a finished cell would fire again with nothing
            // changed, and a caller repeating the rule until kNone would never stop.
            out = Outcome::kContradiction;
        } else if (b.lines(c) == b.need(c) && b.open(c) > 0) {
            step.cell = c;
            for (int i = 0; i < b.degree(c); ++i) {
                if (b.link(b.incident(c, i)) == Link::kOpen) {
                    markCross(b, step, b.incident(c, i));
                }
            }
            out = Outcome::kFired;
        }
        return out == Outcome::kNone;
    });
    return out;
}

Outcome ruleForcedCell(GradeBoard& b, GradeStep& step) {
    Outcome out = Outcome::kNone;
    eachCell(b, [&](int c) {
        // Counts the open links as if all became line. With need 2, one line and one open link
        // force that link; no line and one open link can no longer reach 2.
        if (b.lines(c) + b.open(c) < b.need(c)) {
            step.cell = c;
            out = Outcome::kContradiction;
        } else if (b.lines(c) + b.open(c) == b.need(c) && b.open(c) > 0) {
            step.cell = c;
            for (int i = 0; i < b.degree(c); ++i) {
                if (b.link(b.incident(c, i)) == Link::kOpen) {
                    markLine(b, step, b.incident(c, i));
                }
            }
            out = Outcome::kFired;
        }
        return out == Outcome::kNone;
    });
    return out;
}

namespace {

// One pass of the line-stretch rule; false on a contradiction.
bool followLines(GradeBoard& b, GradeStep& step) {
    const auto& edges = b.edges();
    for (size_t e = 0; e < edges.size(); ++e) {
        if (b.link(static_cast<int>(e)) != Link::kLine) {
            continue;
        }
        const int u = edges[e].a, v = edges[e].b;
        // Links that touch a ball wait for the loop below, because a ball borders two stretches
        // and the side matters there.
        if (b.ball(u) == 0 && b.ball(v) == 0) {
            // Taken before either cell is narrowed, so both end with the same set: 0b011 and 0b110
            // both become 0b010. With no stretch in common, the first narrow() returns false.
            const uint32_t m = b.stretches(u) & b.stretches(v);
            if (m != b.stretches(u) || m != b.stretches(v)) {
                // The first place noticed stays in the step, also over the repeated passes of
                // ruleLineStretch.
                if (step.cell < 0) {
                    step.cell = u;
                }
                if (!narrow(b, step, u, m) || !narrow(b, step, v, m)) {
                    return false;
                }
            }
        }
    }
    // A ball's links: each on one of its sides, the two on different sides.
    for (int k = 1; k <= b.balls(); ++k) {
        const int c = b.ballCell(k);
        int used[2] = {-1, -1}, n = 0;
        // Stopping at two keeps the writes inside `used`, even on a board where a ball has too
        // many lines.
        for (int i = 0; i < b.degree(c) && n < 2; ++i) {
            if (b.link(b.incident(c, i)) == Link::kLine) {
                used[n++] = b.incident(c, i);
            }
        }
        for (int i = 0; i < n; ++i) {
            const int w = b.other(used[i], c);
            uint32_t keep = b.sides(k);
            if (n == 2) {
                const uint32_t peer = b.sideOf(k, used[1 - i]);
                // The other link rules out a side only once its own side is certain. If the ball's
                // sides are 0b110 and the peer is fixed on 0b010, this link keeps 0b100; a peer
                // that could still be on either excludes nothing.
                if (std::has_single_bit(peer)) {
                    keep &= ~peer;
                }
            }
            if ((b.sideOf(k, used[i]) & keep) == 0) {
                step.cell = c;
                return false;
            }
            // A neighbour that is itself a ball is not narrowed; for it only the side test above
            // applies.
            if (b.ball(w) == 0 && (b.stretches(w) & ~keep) != 0) {
                if (step.cell < 0) {
                    step.cell = c;
                }
                narrow(b, step, w, keep);
            }
        }
    }
    return true;
}

}  // namespace

// Follows every chain at once: a person reads a chain's stretch off its balls.
Outcome ruleLineStretch(GradeBoard& b, GradeStep& step) {
    // One pass may narrow a cell whose neighbours were already handled, so passes repeat until one
    // records nothing. SIZE_MAX makes the first pass run, and the loop ends because narrowing only
    // removes bits.
    for (size_t before = SIZE_MAX; before != step.narrowed.size();) {
        before = step.narrowed.size();
        if (!followLines(b, step)) {
            return Outcome::kContradiction;
        }
    }
    return step.narrowed.empty() ? Outcome::kNone : Outcome::kFired;
}

Outcome ruleNoLoop(GradeBoard& b, GradeStep& step) {
    Chains chains;
    if (!b.chains(chains)) {
        return Outcome::kContradiction;
    }
    for (int i = 0; i < chains.count; ++i) {
        const Chain& ch = chains.list[i];
        // A chain of one cell has no two ends to join.
        if (ch.a == ch.b) {
            continue;
        }
        const int e = b.edgeBetween(ch.a, ch.b);
        // A link between the ends that is already line or crossed out is passed over, so each
        // firing makes a new change.
        if (e >= 0 && b.link(e) == Link::kOpen) {
            step.cell = ch.a;
            markCross(b, step, e);
            return Outcome::kFired;
        }
    }
    return Outcome::kNone;
}

Outcome ruleNoEarlyFinish(GradeBoard& b, GradeStep& step) {
    Chains chains;
    if (!b.chains(chains)) {
        return Outcome::kContradiction;
    }
    const Chain& first = chains.list[chains.of[b.ballCell(1)]];
    const Chain& last = chains.list[chains.of[b.ballCell(b.balls())]];
    const uint64_t joined = first.cells | last.cells;
    // Both are references into chains.list, so equal addresses mean that ball 1 and the last ball
    // are already on one chain. That is right only if the chain holds every cell.
    if (&first == &last) {
        step.cell = b.ballCell(b.balls());
        return joined == b.cells() ? Outcome::kNone : Outcome::kContradiction;
    }
    // When the two chains together cover the board, joining them is the finishing move and must
    // stay allowed.
    if (joined == b.cells()) {
        return Outcome::kNone;
    }
    // Picks the end away from the ball. For a ball with no line yet both ends are the same cell,
    // so the ball itself is the free end.
    const int a = first.a == b.ballCell(1) ? first.b : first.a;
    const int z = last.a == b.ballCell(b.balls()) ? last.b : last.a;
    const int e = b.edgeBetween(a, z);
    if (e >= 0 && b.link(e) == Link::kOpen) {
        step.cell = a;
        markCross(b, step, e);
        return Outcome::kFired;
    }
    return Outcome::kNone;
}

// Crosses out the first open link that no stretch could run along, one per call. It reports no
// contradiction itself; a cell left with too few links is caught by ruleForcedCell.
Outcome ruleBallOrder(GradeBoard& b, GradeStep& step) {
    const auto& edges = b.edges();
    for (size_t i = 0; i < edges.size(); ++i) {
        const int e = static_cast<int>(i);
        if (b.link(e) != Link::kOpen) {
            continue;
        }
        const int u = edges[i].a, v = edges[i].b;
        const int bu = b.ball(u), bv = b.ball(v);
        bool refused = false;
        if (bu > 0 && bv > 0) {
            // Two balls can be linked only by a stretch that both still have open; an empty side
            // mask means no stretch fits this link.
            const uint32_t s = b.sideOf(bu, e);
            refused = s == 0 || (b.openSides(bu) & s) == 0 || (b.openSides(bv) & s) == 0;
        } else if (bu > 0 || bv > 0) {
            // The plain cell must share a stretch with the ball's open sides: 0b001 against open
            // sides 0b110 is refused.
            const int k = bu > 0 ? bu : bv;
            const int w = bu > 0 ? v : u;
            refused = (b.stretches(w) & b.openSides(k)) == 0;
        } else {
            refused = (b.stretches(u) & b.stretches(v)) == 0;
        }
        if (refused) {
            step.cell = u;
            markCross(b, step, e);
            return Outcome::kFired;
        }
    }
    return Outcome::kNone;
}

}  // namespace qz::levels
