#pragma once
// Solves a level the way a person does: always the cheapest reasoning that
// tells something new, never a guess. What it needed is the level's grade.
#include <array>
#include <string>
#include <vector>

#include "puzzle/levels/GradeBoard.h"
#include "puzzle/levels/GradeRules.h"
#include "puzzle/levels/Level.h"

namespace qz::levels {

// How hard a rule of each tier is to check at one place, in cells examined:
// a glance for a full or forced cell, a comparison of stretches, a walk round
// a region, a count of colours. Bridge passes are free; a what-if is costed by
// its chains instead (kTryCost, kChainCost).
inline constexpr std::array<double, kGradeTiers> kTierWeight = {0, 1, 2, 4, 6, 0};
// A what-if: each step of the chain that refutes it costs kChainCost, as the
// person must hold every link of the supposition in mind; each step of a try
// costs kTryCost, and a try that does not refute is given up after kTryCap
// steps.
inline constexpr double kChainCost = 12;
inline constexpr double kTryCost = 6;
inline constexpr int kTryCap = 16;

struct GradeOptions {
    bool keepSteps = false;  // keep every step, for explaining
    // Cost every step (the grade). Off, the grader only tells whether a
    // person finishes the level, which the generator asks at every ball.
    bool cost = true;
};

struct LevelGrade {
    bool valid = true;           // false when the grid cannot be graded at all
    bool finished = false;       // the whole line found without a guess
    bool contradiction = false;  // the rules found the level unsolvable
    int hardestTier = 0;
    std::array<int, kGradeTiers> steps{};  // steps taken per tier
    double score = 0;                      // the grade: sum of the steps' costs
    double hardestStep = 0;                // the dearest single step
    std::vector<GradeStep> log;            // with keepSteps
};

// Grades from the empty board.
LevelGrade gradeLevel(const Level& level, const GradeOptions& options = {});
// Goes on from `board` as it stands (some links already known), leaving it
// where the rules stop.
LevelGrade gradeFrom(GradeBoard& board, const GradeOptions& options = {});

// One step of the grader from `board` as it stands: the cheapest rule that
// tells something new, else a what-if (not costed). kNone when nothing more
// is found (the board finished, or a person would have to guess).
Outcome gradeStep(GradeBoard& board, GradeStep& step);

// The links of the level's stored solution, kLine or kCross per link; empty
// when the stored line does not fit the board.
std::vector<Link> solutionLinks(const GradeBoard& board, const Level& level);
// The stretch of each empty cell on the stored solution (0 for balls and
// bridges), indexed by cell; empty when the line does not fit.
std::vector<int> solutionStretches(const GradeBoard& board, const Level& level);

// One step as a person would read it: which cells, which rule.
std::string describeStep(const GradeBoard& board, const GradeStep& step);

}  // namespace qz::levels
