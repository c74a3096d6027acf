#include <gtest/gtest.h>

#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/SimulatedPlayer.h"
#include "puzzle/levels/Solver.h"
#include "tools/levels/ContentCurve.h"

namespace qz::levels {
namespace {

TEST(ContentCurve, RankCorrelation) {
    struct Case {
        std::vector<double> a, b;
        double want;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1},
        {{1, 2, 3, 4}, {9, 7, 5, 1}, -1},
        {{1, 2, 3, 4}, {5, 5, 5, 5}, 0},  // constant: no agreement to speak of
        {{1, 2, 3}, {1, 3, 2}, 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(rankCorrelation(c.a, c.b), c.want, 1e-9);
    }
}

// One 4x4 page measured: a grade that falls, ties, and two measures that
// disagree are each told.
TEST(ContentCurve, FallsTiesAndDisagreementAreFaults) {
    Measured rows;
    for (int i = 1; i <= 30; ++i) {
        rows[{4, i}] = {static_cast<double>(i), static_cast<double>(i)};
    }
    EXPECT_TRUE(checkCurve(rows).faults.empty());
    std::swap(rows[{4, 10}].grade, rows[{4, 11}].grade);
    auto faults = checkCurve(rows).faults;
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].num, 11);
    std::swap(rows[{4, 10}].grade, rows[{4, 11}].grade);
    for (int i = 1; i <= 5; ++i) {
        rows[{4, i}].grade = 1;  // four ties of 29 pairs
    }
    EXPECT_EQ(checkCurve(rows).sizes[0].ties, 4);
    EXPECT_EQ(checkCurve(rows).faults.size(), 1u);
    for (int i = 1; i <= 30; ++i) {
        rows[{4, i}] = {static_cast<double>(i), static_cast<double>(31 - i)};
    }
    faults = checkCurve(rows).faults;
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].message.find("agree"), std::string::npos);
}

// "Crazy Cross"'s first 5x5 page (rows 361-390) easier than
// "Triple Cross"'s (rows 301-330): the harder pack is easier, page for page.
TEST(ContentCurve, PackWithMoreBridgesMustBeNoEasier) {
    Measured rows;
    auto page = [&rows](int block, double base) {
        for (int i = 1; i <= 30; ++i) {
            rows[{5, block * 30 + i}] = {base + i, base + i};
        }
    };
    page(10, 100);
    page(12, 200);
    EXPECT_TRUE(checkCurve(rows).faults.empty());
    page(12, 50);
    const auto faults = checkCurve(rows).faults;
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].num, 361);
    EXPECT_NE(faults[0].message.find("\"Crazy Cross\" page 1"), std::string::npos) << faults[0].message;
    EXPECT_NE(faults[0].message.find("\"Triple Cross\" page 1"), std::string::npos) << faults[0].message;
}

TEST(SimulatedPlayer, FinishesWithoutAGuessOrGetsStuck) {
    Level level;
    // A 5x5 board with one line, on which five balls leave no deduction part way.
    ASSERT_TRUE(decodeLevel(5, "000000111132332442231323111144",
                            "01000300000000040000000000000000000002000000050000", level));
    ASSERT_EQ(solveLevel(level, {2, 0}).solutions, 1);
    const PlayerEffort stuck = simulatePlayer(level);
    // The same board with a ball on every cell of its line reads off at once.
    Level full = level;
    int k = 0;
    for (const Cell& c : walkOf(level.start, level.moves)) {
        full.cells[c.x * 5 + c.y] = ++k;
    }
    const PlayerEffort easy = simulatePlayer(full);
    EXPECT_TRUE(easy.finished);
    EXPECT_EQ(easy.deepest, 0);
    EXPECT_GT(easy.cells, 0);
    EXPECT_EQ(simulatePlayer(full).cells, easy.cells);  // seeded: the same every time
    EXPECT_TRUE(!stuck.finished || stuck.cells > easy.cells);
}

}  // namespace
}  // namespace qz::levels
