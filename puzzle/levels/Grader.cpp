#include "puzzle/levels/Grader.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace qz::levels {
namespace {

struct RuleEntry {
    GradeRule rule;
    RuleFunction apply;
};

// Cheapest first; the what-if probe comes after all of these.
constexpr RuleEntry kRules[] = {
    {GradeRule::kBridgePass, ruleBridgePass},
    {GradeRule::kFullCell, ruleFullCell},
    {GradeRule::kForcedCell, ruleForcedCell},
    {GradeRule::kLineStretch, ruleLineStretch},
    {GradeRule::kNoLoop, ruleNoLoop},
    {GradeRule::kNoEarlyFinish, ruleNoEarlyFinish},
    {GradeRule::kBallOrder, ruleBallOrder},
    {GradeRule::kDeadEnd, ruleDeadEnd},
    {GradeRule::kReachNextBall, ruleReachNextBall},
    {GradeRule::kCutOff, ruleCutOff},
    {GradeRule::kRegionStretch, ruleRegionStretch},
    {GradeRule::kParity, ruleParity},
};

void clear(GradeStep& step, GradeRule rule) {
    step.rule = rule;
    step.cell = -1;
    step.lines.clear();
    step.crosses.clear();
    step.narrowed.clear();
    step.tried = -1;
    step.cause = GradeRule::kCount;
    step.causeCell = -1;
    step.cost = 0;
    step.open = 0;
    step.undecided = 0;
    step.chain = 0;
}

// One step of the rules below the what-if probe, cheapest first.
Outcome nextStep(GradeBoard& b, GradeStep& step) {
    for (const RuleEntry& r : kRules) {
        clear(step, r.rule);
        const Outcome out = r.apply(b, step);
        if (out != Outcome::kNone) {
            return out;
        }
    }
    return Outcome::kNone;
}

// Applies the rules below the probe until none tells anything new; the rule
// and cell of a contradiction are left in `step`, and `steps` counts the
// steps taken (the length of the chain a person follows). Only the end state
// matters here, so each rule runs until it stops before the next one starts.
Outcome settle(GradeBoard& b, GradeStep& step, int maxTier, int& steps) {
    steps = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (const RuleEntry& r : kRules) {
            if (tierOf(r.rule) > maxTier) {
                break;
            }
            if (r.rule == GradeRule::kDeadEnd) {
                continue;  // a look-ahead itself: the probe's own propagation covers it
            }
            for (;;) {
                clear(step, r.rule);
                const Outcome out = r.apply(b, step);
                if (out == Outcome::kContradiction) {
                    return out;
                }
                if (out == Outcome::kNone) {
                    break;
                }
                ++steps;
                changed = true;
            }
        }
    }
    return Outcome::kNone;
}

// A cell that needs one more link and has two left: one of the two is right.
bool isChoice(const GradeBoard& b, int c) {
    return b.open(c) == 2 && b.lines(c) + 1 == b.need(c);
}

// The links to try, in the order a person tries them: those of a two-way
// choice first. Of a choice's two links only one is tried, since the one is
// line exactly when the other is not.
std::vector<int> probeOrder(const GradeBoard& b) {
    std::vector<int> order;
    std::vector<bool> covered(b.edges().size(), false);
    for (bool choices : {true, false}) {
        for (size_t i = 0; i < b.edges().size(); ++i) {
            const int e = static_cast<int>(i);
            const GradeEdge& edge = b.edges()[i];
            if (b.link(e) != Link::kOpen || covered[i] ||
                (isChoice(b, edge.a) || isChoice(b, edge.b)) != choices) {
                continue;
            }
            order.push_back(e);
            covered[i] = true;
            for (int c : {edge.a, edge.b}) {
                for (int j = 0; choices && isChoice(b, c) && j < b.degree(c); ++j) {
                    if (b.link(b.incident(c, j)) == Link::kOpen) {
                        covered[b.incident(c, j)] = true;
                    }
                }
            }
        }
    }
    return order;
}

// Tries links both ways, first with the local rules alone (a contradiction a
// person sees at once), then going on with all rules below the probe.
//
// Without costing, the first refuting try is taken. With it, every try of the
// round is followed, as a person has to before knowing which one refutes:
// the step costs the search (the tries a person makes, on average, before one
// refutes, each given up after kTryCap steps), the whole first round when it
// failed, and the chain of the shortest refutation, which is the one taken.
Outcome whatIf(GradeBoard& b, GradeStep& step, bool cost) {
    const std::vector<int> order = probeOrder(b);
    std::vector<GradeBoard> tried;
    tried.reserve(order.size() * 2);
    GradeStep probe;
    double spent = 0;  // tries of earlier rounds
    for (int round = 0; round < 2; ++round) {
        int best = -1, bestChain = 0, refuted = 0;
        GradeRule cause = GradeRule::kCount;
        int causeCell = -1;
        double tries = 0;
        for (size_t i = 0; i < order.size() * 2; ++i) {
            const int e = order[i / 2];
            const bool asLine = i % 2 == 0;
            if (round == 0) {
                tried.push_back(b);
                tried.back().setLink(e, asLine ? Link::kLine : Link::kCross);
            }
            int steps = 0;
            const bool refutes =
                settle(tried[i], probe, round == 0 ? 2 : 4, steps) == Outcome::kContradiction;
            tries += std::min(steps + 1, kTryCap);
            if (!refutes) {
                continue;
            }
            ++refuted;
            if (best < 0 || steps + 1 < bestChain) {
                best = static_cast<int>(i);
                bestChain = steps + 1;
                cause = probe.rule;
                causeCell = probe.cell;
            }
            if (!cost) {
                break;
            }
        }
        if (best < 0) {
            spent += tries * kTryCost;
            continue;
        }
        const int e = order[best / 2];
        const bool asLine = best % 2 == 0;
        clear(step, GradeRule::kWhatIf);
        step.cell = b.edges()[e].a;
        step.tried = e;
        step.triedLine = asLine;
        step.cause = cause;
        step.causeCell = causeCell;
        const double n = static_cast<double>(order.size() * 2);
        step.undecided = static_cast<int>(n);
        step.open = refuted;
        step.chain = bestChain;
        step.cost = spent + (n + 1) / (refuted + 1) * (tries / n) * kTryCost + bestChain * kChainCost;
        (asLine ? markCross : markLine)(b, step, e);
        return Outcome::kFired;
    }
    return Outcome::kNone;
}

// How many places the rules of `tier` could be used at on the board as it
// stands: the more are open, the sooner a person's eye falls on one. Each
// rule is applied on a copy until it stops, so the count takes in what one
// look over the board shows; it is capped, since beyond a few the step is
// found at once anyway.
int openPlaces(const GradeBoard& before, int tier) {
    const int cap = tier <= 2 ? 12 : 4;
    int n = 0;
    for (const RuleEntry& r : kRules) {
        if (tierOf(r.rule) != tier) {
            continue;
        }
        GradeBoard t = before;
        GradeStep s;
        for (int k = 0; k < cap; ++k) {
            clear(s, r.rule);
            if (r.apply(t, s) != Outcome::kFired) {
                break;
            }
            // The stretch rule follows every chain at once: count the cells it reads.
            n +=
                r.rule == GradeRule::kLineStretch ? std::max<int>(1, static_cast<int>(s.narrowed.size())) : 1;
        }
    }
    return std::max(1, n);
}

// Cells a person still has to look at: those with links left undecided.
int undecidedCells(const GradeBoard& b) {
    int n = 0;
    for (uint64_t m = b.cells(); m != 0; m &= m - 1) {
        n += b.open(std::countr_zero(m)) > 0 ? 1 : 0;
    }
    return std::max(1, n);
}

// The line found is one line from ball 1 through the balls in order.
bool isSolution(const GradeBoard& b) {
    int prev = -1, cur = b.ballCell(1), next = 1, count = 0;
    while (cur >= 0) {
        ++count;
        if (b.ball(cur) > 0 && b.ball(cur) != next++) {
            return false;
        }
        int step = -1;
        for (int i = 0; i < b.degree(cur); ++i) {
            const int e = b.incident(cur, i);
            if (b.link(e) == Link::kLine && b.other(e, cur) != prev) {
                step = b.other(e, cur);
            }
        }
        prev = cur;
        cur = count > b.cellCount() ? -1 : step;
    }
    return count == b.cellCount() && next == b.balls() + 1;
}

}  // namespace

int tierOf(GradeRule rule) {
    switch (rule) {
        case GradeRule::kBridgePass:
            return 0;
        case GradeRule::kFullCell:
        case GradeRule::kForcedCell:
        case GradeRule::kLineStretch:
            return 1;
        case GradeRule::kNoLoop:
        case GradeRule::kNoEarlyFinish:
        case GradeRule::kBallOrder:
        case GradeRule::kDeadEnd:
            return 2;
        case GradeRule::kReachNextBall:
        case GradeRule::kCutOff:
            return 3;
        case GradeRule::kRegionStretch:
        case GradeRule::kStretchCount:
        case GradeRule::kParity:
            return 4;
        default:
            return 5;
    }
}

const char* ruleName(GradeRule rule) {
    static const char* const kNames[] = {
        "bridge pass",     "full cell",     "forced cell", "line stretch",    "no loop",
        "no early finish", "ball order",    "dead end",    "reach next ball", "cut-off region",
        "region stretch",  "stretch count", "parity",      "what if",
    };
    static_assert(std::size(kNames) == static_cast<size_t>(GradeRule::kCount));
    const auto i = static_cast<size_t>(rule);
    return i < std::size(kNames) ? kNames[i] : "?";
}

LevelGrade gradeFrom(GradeBoard& b, const GradeOptions& options) {
    LevelGrade g;
    if (!b.valid()) {
        g.valid = false;
        return g;
    }
    GradeStep step;
    GradeBoard before = b;
    for (;;) {
        if (options.cost) {
            before = b;
        }
        Outcome out = nextStep(b, step);
        if (out == Outcome::kNone) {
            if (b.finished()) {
                break;
            }
            out = whatIf(b, step, options.cost);
        } else if (out == Outcome::kFired && options.cost && tierOf(step.rule) > 0) {
            // Finding a step: scanning the undecided cells for one of the
            // places the rule applies, each look as dear as the rule's tier.
            const int tier = tierOf(step.rule);
            step.open = openPlaces(before, tier);
            step.undecided = undecidedCells(before);
            step.cost = kTierWeight[tier] * (step.undecided + 1) / (step.open + 1);
        }
        if (out == Outcome::kContradiction) {
            g.contradiction = true;
            if (options.keepSteps) {
                g.log.push_back(step);
            }
            break;
        }
        if (out == Outcome::kNone) {
            break;
        }
        const int tier = tierOf(step.rule);
        ++g.steps[tier];
        g.hardestTier = std::max(g.hardestTier, tier);
        g.score += step.cost;
        g.hardestStep = std::max(g.hardestStep, step.cost);
        if (options.keepSteps) {
            g.log.push_back(step);
        }
    }
    if (!g.contradiction && b.finished()) {
        g.finished = isSolution(b);
        g.contradiction = !g.finished;
    }
    return g;
}

Outcome gradeStep(GradeBoard& b, GradeStep& step) {
    const Outcome out = nextStep(b, step);
    if (out != Outcome::kNone || b.finished()) {
        return out;
    }
    return whatIf(b, step, false);
}

LevelGrade gradeLevel(const Level& level, const GradeOptions& options) {
    GradeBoard board(level);
    return gradeFrom(board, options);
}

std::vector<Link> solutionLinks(const GradeBoard& board, const Level& level) {
    std::vector<Link> links(board.edges().size(), Link::kCross);
    int prev = -1;
    for (const Cell& c : walkOf(level.start, level.moves)) {
        if (!level.onBoard(c.x, c.y)) {
            return {};
        }
        const int i = c.x * level.size + c.y;
        if (level.cells[i] == kBridge) {
            continue;
        }
        if (prev >= 0) {
            const int e = board.edgeBetween(prev, i);
            if (e < 0) {
                return {};
            }
            links[e] = Link::kLine;
        }
        prev = i;
    }
    return links;
}

std::vector<int> solutionStretches(const GradeBoard& board, const Level& level) {
    std::vector<int> out(level.size * level.size, 0);
    int stretch = 0;
    for (const Cell& c : walkOf(level.start, level.moves)) {
        if (!level.onBoard(c.x, c.y)) {
            return {};
        }
        const int i = c.x * level.size + c.y;
        if (level.cells[i] == kBridge) {
            continue;
        }
        if (board.ball(i) > 0) {
            stretch = board.ball(i);
        } else {
            out[i] = stretch;
        }
    }
    return out;
}

}  // namespace qz::levels
