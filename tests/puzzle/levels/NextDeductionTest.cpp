#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/levels/Grader.h"
#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/NextDeduction.h"
#include "puzzle/levels/Rng.h"
#include "puzzle/levels/Solver.h"
#include "tests/puzzle/levels/LevelTestBoards.h"
#include "tools/levels/LevelSource.h"

namespace qz::levels {
namespace {

const std::vector<Level>& shippedLevels() {
    static const std::vector<Level> levels = [] {
        std::string text, error;
        std::vector<SourceRow> rows;
        EXPECT_TRUE(readTextFile(test::contentSourcePath(), text));
        EXPECT_TRUE(parseSource(text, rows, error)) << error;
        std::vector<Level> out;
        for (const SourceRow& r : rows) {
            Level level;
            EXPECT_TRUE(decodeLevel(r.gtype, r.data, r.data2, level));
            out.push_back(level);
        }
        return out;
    }();
    return levels;
}

std::string where(const Level& level, size_t cells) {
    return std::to_string(level.size) + "x" + std::to_string(level.size) + " " + encodeGrid(level) +
           " after " + std::to_string(cells) + " cells";
}

// The answer to a correct line is a step whose every decision agrees with the
// level's only solution, and whose highlighted cells take in the line's end.
// Empty when it holds, otherwise what is wrong.
std::string fault(const Level& level, const std::vector<Cell>& walk, const WhyAnswer& a) {
    if (a.kind != WhyKind::kStep) {
        return "no deduction";
    }
    const GradeBoard board(level);
    const std::vector<Link> truth = solutionLinks(board, level);
    const std::vector<int> stretch = solutionStretches(board, level);
    for (int e : a.step.lines) {
        if (truth[e] != Link::kLine) {
            return "a line that is not: " + describeStep(board, a.step);
        }
    }
    for (int e : a.step.crosses) {
        if (truth[e] != Link::kCross) {
            return "a cross on the line: " + describeStep(board, a.step);
        }
    }
    for (const auto& [c, m] : a.step.narrowed) {
        if (stretch[c] > 0 && (m & (1u << (stretch[c] - 1))) == 0) {
            return "a stretch left out: " + describeStep(board, a.step);
        }
    }
    if (a.step.lines.empty() && a.step.crosses.empty()) {
        return "decides nothing: " + describeStep(board, a.step);
    }
    const Cell end = walk.empty() ? level.start : walk.back();
    if (std::find(a.cells.begin(), a.cells.end(), end) == a.cells.end()) {
        // A line ending on a bridge is told at the bridge; any other at its head.
        return "the line's end is not among the cells: " + describeStep(board, a.step);
    }
    if (a.reason >= WhyReason::kCount) {
        return "no sentence";
    }
    return {};
}

TEST(NextDeduction, EveryAnswerOnAStartOfTheSolutionIsATrueDeduction) {
    // Every shipped level, from the empty line and from starts of its stored
    // solution of random lengths (ending on ordinary cells and on bridges).
    Rng rng(25);
    int asked = 0;
    for (const Level& level : shippedLevels()) {
        const std::vector<Cell> solution = walkOf(level.start, level.moves);
        std::vector<size_t> lengths = {0, 1, solution.size() - 1};
        for (int i = 0; i < 3; ++i) {
            lengths.push_back(1 + static_cast<size_t>(rng.below(static_cast<int>(solution.size()) - 1)));
        }
        for (size_t length : lengths) {
            const std::vector<Cell> walk(solution.begin(), solution.begin() + static_cast<long>(length));
            const std::string f = fault(level, walk, explainNext(level, walk));
            ASSERT_TRUE(f.empty()) << f << " on " << where(level, length);
            ++asked;
        }
    }
    EXPECT_EQ(asked, 6 * static_cast<int>(shippedLevels().size()));
}

TEST(NextDeduction, ALineThatFollowsTheSolutionIsToldAtEveryCell) {
    // A player who asks at every cell while drawing the solution, on every
    // shipped level: every answer on the way is true.
    for (const Level& level : shippedLevels()) {
        const std::vector<Cell> solution = walkOf(level.start, level.moves);
        std::vector<Cell> walk;
        for (size_t length = 0; length < solution.size(); ++length) {
            const std::string f = fault(level, walk, explainNext(level, walk));
            ASSERT_TRUE(f.empty()) << f << " on " << where(level, length);
            walk.push_back(solution[length]);
        }
        EXPECT_EQ(explainNext(level, walk).kind, WhyKind::kNothing) << "the complete line";
    }
}

// One legal step of the line rules from the walk's head, chosen at random;
// false when none is left. `follow` of the time it takes the solution's.
bool randomStep(const Level& level, std::vector<Cell>& walk, const std::vector<Cell>& solution, Rng& rng,
                int follow) {
    const Cell head = walk.back();
    int target = 1;
    for (const Cell& c : walk) {
        target = std::max(target, level.at(c.x, c.y) == kBridge ? 0 : level.at(c.x, c.y) + 1);
    }
    if (target > level.ballCount()) {
        return false;  // on the last ball: the line is over
    }
    std::vector<Cell> options;
    for (int d = 0; d < 4; ++d) {
        const Cell next{head.x + kDx[d], head.y + kDy[d]};
        if (!level.onBoard(next.x, next.y)) {
            continue;
        }
        if (walk.size() >= 2 && level.at(head.x, head.y) == kBridge) {
            const Cell prev = walk[walk.size() - 2];
            if (next.x - head.x != head.x - prev.x || next.y - head.y != head.y - prev.y) {
                continue;  // straight on across a bridge
            }
        }
        const int v = level.at(next.x, next.y);
        const long visits = std::count(walk.begin(), walk.end(), next);
        if (v == kBridge) {
            bool crossing = visits == 0;
            for (size_t i = 1; visits == 1 && i < walk.size(); ++i) {
                if (walk[i] == next) {
                    crossing = (walk[i].x == walk[i - 1].x) != (next.x == head.x);
                }
            }
            if (!crossing) {
                continue;
            }
        } else if (visits > 0 || (v > 0 && v != target)) {
            continue;
        }
        options.push_back(next);
    }
    if (options.empty()) {
        return false;
    }
    const size_t at = walk.size();
    if (at < solution.size() && rng.below(100) < follow &&
        std::find(options.begin(), options.end(), solution[at]) != options.end()) {
        walk.push_back(solution[at]);
    } else {
        walk.push_back(options[rng.below(static_cast<int>(options.size()))]);
    }
    return true;
}

TEST(NextDeduction, ALineThatCannotBeFinishedIsAlwaysTold) {
    // Random lines that mostly follow the solution and stray now and then,
    // against the solver: a line is told it cannot be finished exactly when
    // the solver's only line does not start with it, and the cell kept is the
    // last one both share (back to an ordinary cell).
    Rng rng(2025);
    int strayed = 0;
    for (size_t i = 0; i < shippedLevels().size(); i += 3) {
        const Level& level = shippedLevels()[i];
        const SolveResult solved = solveLevel(level);
        ASSERT_EQ(solved.solutions, 1);
        const std::vector<Cell>& only = solved.walks.front();
        for (int run = 0; run < 2; ++run) {
            std::vector<Cell> walk = {level.start};
            const int length = 1 + rng.below(static_cast<int>(only.size()));
            while (static_cast<int>(walk.size()) < length && randomStep(level, walk, only, rng, 85)) {
            }
            size_t shared = 0;
            while (shared < walk.size() && walk[shared] == only[shared]) {
                ++shared;
            }
            const WhyAnswer a = explainNext(level, walk);
            if (shared == walk.size()) {
                EXPECT_NE(a.kind, WhyKind::kCannotFinish) << where(level, walk.size());
                continue;
            }
            ++strayed;
            ASSERT_EQ(a.kind, WhyKind::kCannotFinish) << where(level, walk.size());
            size_t keep = shared;
            while (keep > 1 && level.at(walk[keep - 1].x, walk[keep - 1].y) == kBridge) {
                --keep;
            }
            EXPECT_EQ(a.keep, static_cast<int>(keep)) << where(level, walk.size());
            ASSERT_EQ(a.cells.size(), 1u);
            EXPECT_EQ(a.cells[0], walk[keep - 1]);
            // Cut back there, the line can be finished again.
            const std::vector<Cell> kept(walk.begin(), walk.begin() + a.keep);
            EXPECT_NE(explainNext(level, kept).kind, WhyKind::kCannotFinish) << where(level, kept.size());
        }
    }
    EXPECT_GT(strayed, 200);
}

TEST(NextDeduction, AtABridgeTheLineGoesStraightOn) {
    // Every shipped line stepping onto a bridge for the first time: the
    // answer is the bridge and the cell straight across it.
    int bridges = 0;
    for (const Level& level : shippedLevels()) {
        const std::vector<Cell> solution = walkOf(level.start, level.moves);
        for (size_t i = 1; i + 1 < solution.size(); ++i) {
            const Cell c = solution[i];
            if (level.at(c.x, c.y) != kBridge || std::find(solution.begin(), solution.begin() + i, c) !=
                                                     solution.begin() + static_cast<long>(i)) {
                continue;
            }
            const std::vector<Cell> walk(solution.begin(), solution.begin() + static_cast<long>(i) + 1);
            const WhyAnswer a = explainNext(level, walk);
            ASSERT_EQ(a.kind, WhyKind::kStep);
            EXPECT_EQ(a.reason, WhyReason::kBridgeStraight);
            Cell beyond = c;
            while (level.at(beyond.x, beyond.y) == kBridge) {
                beyond = {beyond.x + c.x - solution[i - 1].x, beyond.y + c.y - solution[i - 1].y};
            }
            EXPECT_EQ(a.cells, (std::vector<Cell>{c, beyond})) << where(level, walk.size());
            ++bridges;
        }
    }
    EXPECT_GT(bridges, 100);
}

}  // namespace
}  // namespace qz::levels
