#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "LevelTestBoards.h"
#include "puzzle/levels/LineReplay.h"
#include "puzzle/levels/PathGenerator.h"
#include "puzzle/levels/Solver.h"

namespace qz::levels {
namespace {

using test::fullyNumbered;
using test::numbered;

// The rules taken literally, cell by cell: passes per cell, no turn on a
// bridge, balls in order. Slow, but independent of the solver's reductions.
int countByRules(const Level& level, int limit) {
    std::array<int, 64> passes{};
    const int total = level.totalPasses();
    const int last = level.ballCount();
    int count = 0;
    std::function<void(Cell, int, int, int)> step = [&](Cell head, int lastDir, int target, int made) {
        if (count >= limit) {
            return;
        }
        if (level.at(head.x, head.y) == last) {
            count += made == total ? 1 : 0;
            return;
        }
        for (int d = 0; d < 4; ++d) {
            if (level.at(head.x, head.y) == kBridge && d != lastDir) {
                continue;
            }
            const Cell next{head.x + kDx[d], head.y + kDy[d]};
            if (!level.onBoard(next.x, next.y)) {
                continue;
            }
            const int v = level.at(next.x, next.y);
            int& p = passes[next.x * level.size + next.y];
            if (p >= (v == kBridge ? 2 : 1) || (v != kBridge && v > 0 && v != target)) {
                continue;
            }
            ++p;
            step(next, d, v != kBridge && v > 0 ? target + 1 : target, made + 1);
            --p;
        }
    };
    passes[level.start.x * level.size + level.start.y] = 1;
    step(level.start, -1, 2, 1);
    return count;
}

// 4x4 with four balls and exactly two lines (found by search, confirmed by
// countByRules below).
Level twoLines() {
    return numbered(4, {{1, 1}, {1, 2}, {0, 2}, {1, 0}});
}

TEST(LevelSolver, CountsBothLinesOfOpenBoard) {
    const SolveResult r = solveLevel(twoLines(), {10, 0});
    EXPECT_EQ(r.solutions, 2);
    EXPECT_TRUE(r.complete);
    ASSERT_EQ(r.walks.size(), 2u);
    EXPECT_NE(r.walks[0], r.walks[1]);
    EXPECT_EQ(countByRules(twoLines(), 10), 2);
}

TEST(LevelSolver, StopsAtSolutionLimit) {
    const SolveResult r = solveLevel(twoLines(), {1, 0});
    EXPECT_EQ(r.solutions, 1);
}

TEST(LevelSolver, BallWhereLinesPartMakesLineUnique) {
    const SolveResult two = solveLevel(twoLines(), {});
    ASSERT_EQ(two.solutions, 2);
    const std::vector<Cell>& keep = two.walks[0];
    // A cell that the other line reaches between a different pair of balls.
    auto passed = [](const Level& level, const std::vector<Cell>& walk, Cell at) {
        int balls = 0;
        for (const Cell& c : walk) {
            balls += level.at(c.x, c.y) != kEmpty ? 1 : 0;
            if (c == at) {
                return balls;
            }
        }
        return -1;
    };
    Level level = twoLines();
    size_t part = 0;
    while (level.at(keep[part].x, keep[part].y) != kEmpty ||
           passed(level, keep, keep[part]) == passed(level, two.walks[1], keep[part])) {
        ++part;
    }
    // Balls renumbered along the kept line with one more at that cell.
    level.set(keep[part].x, keep[part].y, 1);
    int k = 0;
    for (const Cell& c : keep) {
        if (level.at(c.x, c.y) != kEmpty) {
            level.set(c.x, c.y, ++k);
        }
    }
    const SolveResult one = solveLevel(level, {});
    ASSERT_EQ(one.solutions, 1);
    EXPECT_EQ(one.walks[0], keep);
    EXPECT_EQ(countByRules(level, 10), 1);
}

TEST(LevelSolver, BridgeRefusesTurn) {
    // Numbered along a line that would turn on the bridge at (1,1) on both
    // passes: legal on a plain cell visited twice, not on a bridge.
    const std::vector<Cell> turning = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1},
                                       {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 2}, {3, 2}, {3, 3}};
    const Level level = fullyNumbered(4, turning, {{1, 1}});
    EXPECT_EQ(solveLevel(level, {}).solutions, 0);
    EXPECT_EQ(countByRules(level, 2), 0);
    EXPECT_NE(replayFault(level), "");
}

TEST(LevelSolver, ParityRefusesEndsOfOneColour) {
    // 16 cells from (0,0) to (3,3): a line of even length joins two colours.
    const SolveResult r = solveLevel(numbered(4, {{0, 0}, {3, 3}}), {});
    EXPECT_EQ(r.solutions, 0);
    EXPECT_LE(r.nodes, 1u);
}

TEST(LevelSolver, FullyNumberedLineIsTheOnlySolution) {
    struct Case {
        int size;
        int bridges;
    };
    for (const Case c : {Case{4, 0}, Case{5, 2}, Case{6, 3}, Case{7, 5}, Case{8, 1}, Case{8, 6}}) {
        Rng rng(100 + c.size * 10 + c.bridges);
        std::vector<Cell> bridges, walk;
        while (walk.empty()) {
            bridges = randomBridges(c.size, c.bridges, rng);
            walk = randomLine(c.size, bridges, rng);
        }
        const Level level = fullyNumbered(c.size, walk, bridges);
        const SolveResult r = solveLevel(level, {});
        ASSERT_EQ(r.solutions, 1) << c.size << "x" << c.size << ", " << c.bridges << " bridges";
        EXPECT_EQ(r.walks[0], walk);
        EXPECT_EQ(replayFault(level), "");
    }
}

TEST(LevelSolver, MatchesRulesOnRandomSmallBoards) {
    int compared = 0, multi = 0;
    for (uint64_t seed = 1; compared < 150; ++seed) {
        Rng rng(seed);
        const int size = 4 + rng.below(2);
        const std::vector<Cell> bridges = randomBridges(size, rng.below(3), rng);
        const std::vector<Cell> walk = randomLine(size, bridges, rng);
        if (walk.empty()) {
            continue;
        }
        // Random balls along the line: from wide open to nearly fixed.
        Level level = fullyNumbered(size, walk, bridges);
        const int keep = 2 + rng.below(4);
        int k = 0;
        const int last = level.ballCount();
        for (int i = 0; i < size * size; ++i) {
            int& v = level.cells[i];
            if (v != kBridge && v > 0) {
                v = (v == 1 || v == last || rng.below(keep * 2) == 0) ? ++k : kEmpty;
            }
        }
        // Renumber in line order (the loop above ran in cell order).
        k = 0;
        std::array<bool, 64> done{};
        for (const Cell& c : walk) {
            const int i = c.x * size + c.y;
            if (!done[i] && level.cells[i] != kBridge && level.cells[i] > 0) {
                level.cells[i] = ++k;
            }
            done[i] = true;
        }
        const int expected = countByRules(level, 30);
        EXPECT_EQ(solveLevel(level, {30, 0}).solutions, expected) << "seed " << seed;
        multi += expected > 1 ? 1 : 0;
        ++compared;
    }
    EXPECT_GT(multi, 20);  // the sample must include open boards
}

TEST(LevelSolver, ReportsBudgetExhausted) {
    // Only the two end balls on an open 8x8 board: far more than 50 nodes.
    const SolveResult r = solveLevel(numbered(8, {{0, 0}, {7, 0}}), {2, 50});
    EXPECT_FALSE(r.complete);
    EXPECT_GE(r.nodes, 50u);
}

TEST(LevelSolver, RejectsMalformedGrids) {
    Level gap = numbered(4, {{0, 0}, {3, 0}});
    gap.set(1, 1, 4);  // ball 3 missing
    Level edgeBridge = numbered(4, {{0, 0}, {3, 0}}, {{0, 2}});
    for (const Level& level : {gap, edgeBridge}) {
        EXPECT_FALSE(gridIsWellFormed(level));
        EXPECT_FALSE(solveLevel(level).valid);
    }
}

}  // namespace
}  // namespace qz::levels
