#include "puzzle/levels/LevelGenerator.h"

#include <algorithm>

#include "puzzle/levels/Grader.h"
#include "puzzle/levels/PathGenerator.h"
#include "puzzle/levels/Solver.h"

namespace qz::levels {
namespace {

struct Draft {
    int size = 0;
    std::vector<Cell> walk;  // the line, bridges twice
    std::vector<int> order;  // ordinary cells (x * size + y) in line order
    std::vector<bool> ball;  // per index of `order`
    std::array<int, 64> bridge{};
};

Level levelOf(const Draft& d) {
    Level level;
    level.size = d.size;
    for (int i = 0; i < d.size * d.size; ++i) {
        level.cells[i] = d.bridge[i] ? kBridge : kEmpty;
    }
    int k = 0;
    for (size_t i = 0; i < d.order.size(); ++i) {
        if (d.ball[i]) {
            level.cells[d.order[i]] = ++k;
        }
    }
    level.start = d.walk.front();
    level.moves = movesOf(d.walk);
    return level;
}

int ballsOf(const Draft& d) {
    return static_cast<int>(std::count(d.ball.begin(), d.ball.end(), true));
}

// Ordinary cells of a walk in line order (first visit; bridges skipped).
std::vector<int> orderOf(const Draft& d, const std::vector<Cell>& walk) {
    std::vector<int> order;
    for (const Cell& c : walk) {
        const int i = c.x * d.size + c.y;
        if (!d.bridge[i]) {
            order.push_back(i);
        }
    }
    return order;
}

// The index in `order` of a cell where a ball, numbered from the true line,
// rules out the other solution `alt`.
int separatingCell(const Draft& d, const std::vector<int>& alt, Rng& rng) {
    // Interval of a cell: how many balls the line has passed before it.
    std::array<int, 64> trueInterval{}, altInterval{};
    std::array<bool, 64> isBall{};
    int k = 0;
    for (size_t i = 0; i < d.order.size(); ++i) {
        if (d.ball[i]) {
            ++k;
            isBall[d.order[i]] = true;
        }
        trueInterval[d.order[i]] = k;
    }
    k = 0;
    for (int c : alt) {
        k += isBall[c] ? 1 : 0;
        altInterval[c] = k;
    }
    // A cell that the other line visits between different balls: a ball there
    // breaks that line's order.
    std::vector<int> candidates;
    for (size_t i = 0; i < d.order.size(); ++i) {
        const int c = d.order[i];
        if (!d.ball[i] && trueInterval[c] != altInterval[c]) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    if (!candidates.empty()) {
        return candidates[rng.below(static_cast<int>(candidates.size()))];
    }
    // Same cells between the same balls, in another order: a ball at the
    // first cell where the lines part splits that stretch unequally.
    for (size_t i = 0; i < d.order.size() && i < alt.size(); ++i) {
        if (d.order[i] != alt[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::optional<GeneratedLevel> generateLevel(const GeneratorOptions& options, Rng& rng) {
    Draft d;
    d.size = options.size;
    const std::vector<Cell> bridges = randomBridges(options.size, options.bridges, rng);
    for (const Cell& b : bridges) {
        d.bridge[b.x * options.size + b.y] = true;
    }
    d.walk = randomLine(options.size, bridges, rng);
    if (d.walk.empty()) {
        return std::nullopt;
    }
    d.order = orderOf(d, d.walk);
    d.ball.assign(d.order.size(), false);
    d.ball.front() = true;
    d.ball.back() = true;

    SolveLimits probe{2, options.proofBudget};
    // Add balls until the line is the only solution.
    for (;;) {
        if (ballsOf(d) > options.maxBalls + 8) {
            return std::nullopt;
        }
        const SolveResult r = solveLevel(levelOf(d), probe);
        if (r.complete && r.solutions == 1) {
            break;
        }
        int at = -1;
        if (r.solutions >= 2) {
            const std::vector<int> first = orderOf(d, r.walks[0]);
            const std::vector<int> alt = first == d.order ? orderOf(d, r.walks[1]) : first;
            at = separatingCell(d, alt, rng);
        }
        if (at < 0) {
            // Too open to search within budget: split the longest stretch.
            int bestLen = 0, last = 0;
            for (size_t i = 1; i < d.order.size(); ++i) {
                if (d.ball[i]) {
                    if (static_cast<int>(i) - last > bestLen) {
                        bestLen = static_cast<int>(i) - last;
                        at = (last + static_cast<int>(i)) / 2;
                    }
                    last = static_cast<int>(i);
                }
            }
        }
        if (at <= 0 || d.ball[at]) {
            return std::nullopt;
        }
        d.ball[at] = true;
    }
    // Remove balls in random order while the line stays the only solution and
    // the proof stays within budget.
    std::vector<int> inner;
    for (size_t i = 1; i + 1 < d.order.size(); ++i) {
        if (d.ball[i]) {
            inner.push_back(static_cast<int>(i));
        }
    }
    for (size_t i = inner.size(); i > 1; --i) {
        std::swap(inner[i - 1], inner[rng.below(static_cast<int>(i))]);
    }
    GradeOptions finishOnly;
    finishOnly.cost = false;
    for (int at : inner) {
        d.ball[at] = false;
        const Level candidate = levelOf(d);
        const SolveResult r = solveLevel(candidate, probe);
        if (!r.complete || r.solutions != 1 ||
            (options.requireGrade && !gradeLevel(candidate, finishOnly).finished)) {
            d.ball[at] = true;
        }
    }
    if (ballsOf(d) > options.maxBalls) {
        return std::nullopt;
    }
    GeneratedLevel out;
    out.level = levelOf(d);
    const SolveResult proof = solveLevel(out.level, {2, 0});
    // The tool checks its own output: the line found must be the one stored.
    if (proof.solutions != 1 || movesOf(proof.walks[0]) != out.level.moves) {
        return std::nullopt;
    }
    out.effort = proof.nodes;
    const LevelGrade grade = gradeLevel(out.level);
    if (options.requireGrade && !grade.finished) {
        return std::nullopt;
    }
    out.grade = grade.score;
    out.hardestTier = grade.hardestTier;
    return out;
}

std::optional<GeneratedLevel> generateLevelWithRetries(const GeneratorOptions& options, uint64_t seed) {
    Rng rng(seed);
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (auto level = generateLevel(options, rng)) {
            return level;
        }
    }
    return std::nullopt;
}

}  // namespace qz::levels
