#include <gtest/gtest.h>

#include <algorithm>

#include "LevelTestBoards.h"
#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/Rng.h"
#include "tools/levels/LevelSource.h"

namespace qz::levels {
namespace {

std::vector<Level> shippedLevels() {
    std::string text, error;
    std::vector<SourceRow> rows;
    EXPECT_TRUE(readTextFile(test::contentSourcePath(), text));
    EXPECT_TRUE(parseSource(text, rows, error)) << error;
    std::vector<Level> levels;
    for (const SourceRow& r : rows) {
        Level level;
        EXPECT_TRUE(decodeLevel(r.gtype, r.data, r.data2, level));
        levels.push_back(level);
    }
    return levels;
}

// Every link a step decides, and every stretch it keeps, agrees with the
// level's only solution. Returns the first disagreement, or empty.
std::string disagreement(const GradeBoard& board, const Level& level, const LevelGrade& g) {
    const std::vector<Link> truth = solutionLinks(board, level);
    const std::vector<int> stretch = solutionStretches(board, level);
    if (truth.empty() || stretch.empty()) {
        return "stored line does not fit the board";
    }
    for (const GradeStep& step : g.log) {
        for (int e : step.lines) {
            if (truth[e] != Link::kLine) {
                return describeStep(board, step);
            }
        }
        for (int e : step.crosses) {
            if (truth[e] != Link::kCross) {
                return describeStep(board, step);
            }
        }
        for (const auto& [c, m] : step.narrowed) {
            if (stretch[c] > 0 && (m & (1u << (stretch[c] - 1))) == 0) {
                return describeStep(board, step);
            }
        }
    }
    return {};
}

std::string where(const Level& level) {
    return std::to_string(level.size) + "x" + std::to_string(level.size) + " " + encodeGrid(level);
}

TEST(Grader, SolvesEveryShippedLevelSoundlyWithoutAGuess) {
    const std::vector<Level> levels = shippedLevels();
    ASSERT_EQ(levels.size(), 2400u);
    GradeOptions options;
    options.keepSteps = true;
    for (const Level& level : levels) {
        GradeBoard board(level);
        const GradeBoard empty = board;
        const LevelGrade g = gradeFrom(board, options);
        ASSERT_FALSE(g.contradiction) << where(level);
        ASSERT_EQ(disagreement(empty, level, g), "") << where(level);
        EXPECT_TRUE(g.finished) << where(level);
        const std::vector<Link> truth = solutionLinks(empty, level);
        for (size_t e = 0; e < truth.size() && g.finished; ++e) {
            ASSERT_EQ(board.link(static_cast<int>(e)) == Link::kLine, truth[e] == Link::kLine)
                << where(level);
        }
    }
}

// A player's board part way through: some links of the stored line drawn,
// some wrong links ruled out. The grader takes it from there and must agree
// with the solution all the way.
TEST(Grader, AcceptsEveryPartialCopyOfTheSolution) {
    const std::vector<Level> levels = shippedLevels();
    GradeOptions options;
    options.keepSteps = true;
    Rng rng(7);
    int tried = 0;
    for (size_t i = 0; i < levels.size(); i += 3) {
        const Level& level = levels[i];
        const GradeBoard empty(level);
        const std::vector<Link> truth = solutionLinks(empty, level);
        ASSERT_FALSE(truth.empty()) << where(level);
        for (int copy = 0; copy < 2; ++copy) {
            GradeBoard board = empty;
            const int keep = 1 + rng.below(8);  // keep about keep/8 of the known links
            for (size_t e = 0; e < truth.size(); ++e) {
                if (rng.below(8) < keep) {
                    board.setLink(static_cast<int>(e), truth[e]);
                }
            }
            const LevelGrade g = gradeFrom(board, options);
            ASSERT_FALSE(g.contradiction) << where(level);
            ASSERT_EQ(disagreement(empty, level, g), "") << where(level);
            for (size_t e = 0; e < truth.size() && g.finished; ++e) {
                ASSERT_EQ(board.link(static_cast<int>(e)) == Link::kLine, truth[e] == Link::kLine)
                    << where(level);
            }
            ++tried;
        }
    }
    EXPECT_GT(tried, 1500);
}

TEST(Grader, NeverFinishesABoardWithTwoLines) {
    // Two solutions: a finished grade would be a guess.
    const LevelGrade g = gradeLevel(test::numbered(4, {{1, 1}, {1, 2}, {0, 2}, {1, 0}}));
    EXPECT_FALSE(g.finished);
    EXPECT_FALSE(g.contradiction);
}

TEST(Grader, WhatIfSettlesWhatTheOtherRulesCannot) {
    // Shipped 4x4 level 16 of an earlier content: the cheaper rules stall
    // part way, and only trying a link shows the way on.
    Level level;
    ASSERT_TRUE(decodeLevel(4, "000300223314133222444", "05000000000002000003000001000004", level));
    GradeOptions options;
    options.keepSteps = true;
    const LevelGrade g = gradeLevel(level, options);
    ASSERT_TRUE(g.finished);
    EXPECT_EQ(g.hardestTier, 5);
    const auto first = std::find_if(g.log.begin(), g.log.end(),
                                    [](const GradeStep& s) { return s.rule == GradeRule::kWhatIf; });
    ASSERT_NE(first, g.log.end());
    // The board as it stood before the probe, rebuilt from the steps.
    GradeBoard board(level);
    for (auto it = g.log.begin(); it != first; ++it) {
        for (int e : it->lines) {
            board.setLink(e, Link::kLine);
        }
        for (int e : it->crosses) {
            board.setLink(e, Link::kCross);
        }
        for (const auto& [c, m] : it->narrowed) {
            board.setStretches(c, m);
        }
    }
    GradeBoard stalled = board;
    const LevelGrade rest = gradeFrom(stalled, options);
    ASSERT_FALSE(rest.log.empty());
    EXPECT_EQ(rest.log.front().rule, GradeRule::kWhatIf) << "a cheaper rule applied";
    GradeBoard tried = board;
    tried.setLink(first->tried, first->triedLine ? Link::kLine : Link::kCross);
    EXPECT_TRUE(gradeFrom(tried).contradiction);
    EXPECT_EQ(describeStep(board, *first).find("[5] what if"), 0u);
}

}  // namespace
}  // namespace qz::levels
