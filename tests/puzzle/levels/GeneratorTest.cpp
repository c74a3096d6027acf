/*
 * Checks the path and level generators by feeding their output back through the replay, the solver
 * and the grader. Random lines become bare levels that are replayed against the line rules. Whole
 * generated levels are replayed, solved and graded again, and the fresh results must match what
 * the generator stored. Seeds are fixed, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <set>

#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelGenerator.h"
#include "puzzle/levels/LineReplay.h"
#include "puzzle/levels/PathGenerator.h"
#include "puzzle/levels/Solver.h"

namespace qz::levels {
namespace {

TEST(PathGenerator, LineCoversBoardAndCrossesBridgesStraight) {
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        Rng rng(7 * size);
        std::vector<Cell> bridges, walk;
        // An empty walk means these bridges gave no line, so both are drawn again. The same rng
        // runs on through the loop; reseeding it inside would repeat the failed try for ever.
        while (walk.empty()) {
            bridges = randomBridges(size, size - 3, rng);
            walk = randomLine(size, bridges, rng);
        }
        // Balls only at the two ends: the replay then checks just the rules.
        Level level;
        level.size = size;
        for (const Cell& b : bridges) {
            level.set(b.x, b.y, kBridge);
        }
        level.set(walk.front().x, walk.front().y, 1);
        level.set(walk.back().x, walk.back().y, 2);
        level.start = walk.front();
        level.moves = movesOf(walk);
        EXPECT_EQ(replayFault(level), "") << size << "x" << size;
        for (const Cell& b : bridges) {
            EXPECT_TRUE(b.x > 0 && b.y > 0 && b.x < size - 1 && b.y < size - 1);
        }
    }
}

TEST(PathGenerator, LinesVaryInShape) {
    std::set<std::string> shapes;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        Rng rng(seed);
        const std::vector<Cell> walk = randomLine(6, {}, rng);
        shapes.insert(movesOf(walk));
    }
    // Of the 40 seeds, at most two may repeat a shape already seen.
    EXPECT_GE(shapes.size(), 38u);
}

TEST(LevelGenerator, OutputSolvesAgainToItsStoredLine) {
    struct Case {
        int size;
        int bridges;
    };
    for (const Case c : {Case{4, 0}, Case{4, 2}, Case{5, 3}, Case{6, 0}, Case{7, 4}, Case{8, 1}}) {
        GeneratorOptions options;
        options.size = c.size;
        options.bridges = c.bridges;
        // Size times 16 keeps the seeds apart while the bridge count stays below 16: 5x5 with 3
        // bridges gives 1000 + 80 + 3 = 1083.
        const auto g = generateLevelWithRetries(options, 1000 + c.size * 16 + c.bridges);
        ASSERT_TRUE(g.has_value()) << c.size << "x" << c.size << ", " << c.bridges;
        const Level& level = g->level;
        EXPECT_EQ(level.bridgeCount(), c.bridges);
        EXPECT_LE(level.ballCount(), kMaxBalls);
        EXPECT_EQ(replayFault(level), "");
        const SolveResult r = solveLevel(level, {2, 0});
        ASSERT_EQ(r.solutions, 1);
        EXPECT_EQ(movesOf(r.walks[0]), level.moves);
        // Node counts depend on how the search is run, so changing the solver options above can
        // break this match with the recorded effort.
        EXPECT_EQ(r.nodes, g->effort);
        const LevelGrade grade = gradeLevel(level);
        EXPECT_TRUE(grade.finished);
        EXPECT_EQ(grade.score, g->grade);
        EXPECT_EQ(grade.hardestTier, g->hardestTier);
    }
}

TEST(LevelGenerator, SameSeedSameLevel) {
    GeneratorOptions options;
    options.size = 6;
    options.bridges = 2;
    const auto a = generateLevelWithRetries(options, 42);
    const auto b = generateLevelWithRetries(options, 42);
    const auto c = generateLevelWithRetries(options, 43);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->level, b->level);
    EXPECT_NE(a->level, c->level);
}

}  // namespace
}  // namespace qz::levels
