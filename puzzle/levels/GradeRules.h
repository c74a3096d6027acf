#pragma once
// The deductions of the grader, one function per rule. Each looks for the
// first place on the board where its rule tells something new, applies it and
// describes it in `step`; it reports a contradiction when the board can no
// longer be completed by its rule.
#include <cstdint>
#include <utility>
#include <vector>

#include "puzzle/levels/GradeBoard.h"

namespace qz::levels {

// In the order the grader tries them: cheapest reasoning first.
enum class GradeRule : uint8_t {
    kBridgePass,     // a bridge is crossed straight: both passes are line
    kFullCell,       // a cell with its line ends takes no other link
    kForcedCell,     // a cell with just enough links left uses them all
    kLineStretch,    // linked cells lie on the same stretch; a ball's two links on its two sides
    kNoLoop,         // a link joining the two ends of one chain would close a loop
    kNoEarlyFinish,  // joining ball 1's chain to the last ball's too early leaves cells out
    kBallOrder,      // a link never joins balls or stretches that are not consecutive
    kDeadEnd,        // at a fork, the way whose forced moves run into a wall within a few cells
    kReachNextBall,  // a stretch runs from its ball to the next without passing another
    kCutOff,         // the only link into part of the board is used
    kRegionStretch,  // an empty region entered once lies on one stretch
    kStretchCount,   // the colours of a stretch's cells are fixed by its two balls' colours
    kParity,         // colours of a region must fit the visits its entrances allow
    kWhatIf,         // a link whose use (or refusal) leads to a contradiction by the rules above
    kCount,
};

inline constexpr int kGradeTiers = 6;  // tier 0 (bridges, free) to 5 (what if)

int tierOf(GradeRule rule);
const char* ruleName(GradeRule rule);

struct GradeStep {
    GradeRule rule = GradeRule::kBridgePass;
    int cell = -1;             // where the rule was seen
    std::vector<int> lines;    // links found to be line
    std::vector<int> crosses;  // links found to be crossed out
    // Cells whose stretches were narrowed, with the stretches they keep.
    std::vector<std::pair<int, uint32_t>> narrowed;
    // For kWhatIf: the link tried, how, and the rule that then failed where.
    int tried = -1;
    bool triedLine = false;
    GradeRule cause = GradeRule::kCount;
    int causeCell = -1;
    // What finding the step cost a person (with GradeOptions::cost), and why:
    // for a rule, how many places it could be used (`open`) among the cells
    // still undecided (`undecided`); for a what-if, the tries open
    // (`undecided`), how many of them refute (`open`) and the length of the
    // chain of the one taken (`chain`).
    double cost = 0;
    int open = 0;
    int undecided = 0;
    int chain = 0;
};

enum class Outcome { kNone, kFired, kContradiction };

using RuleFunction = Outcome (*)(GradeBoard&, GradeStep&);

// Local rules (GradeLocalRules.cpp).
Outcome ruleBridgePass(GradeBoard& b, GradeStep& step);
Outcome ruleFullCell(GradeBoard& b, GradeStep& step);
Outcome ruleForcedCell(GradeBoard& b, GradeStep& step);
Outcome ruleLineStretch(GradeBoard& b, GradeStep& step);
Outcome ruleNoLoop(GradeBoard& b, GradeStep& step);
Outcome ruleNoEarlyFinish(GradeBoard& b, GradeStep& step);
Outcome ruleBallOrder(GradeBoard& b, GradeStep& step);
// The dead end (GradeDeadEnd.cpp).
Outcome ruleDeadEnd(GradeBoard& b, GradeStep& step);
// Rules over regions of the board (GradeRegionRules.cpp).
Outcome ruleReachNextBall(GradeBoard& b, GradeStep& step);
Outcome ruleCutOff(GradeBoard& b, GradeStep& step);
Outcome ruleRegionStretch(GradeBoard& b, GradeStep& step);
Outcome ruleStretchCount(GradeBoard& b, GradeStep& step);
Outcome ruleParity(GradeBoard& b, GradeStep& step);

// Records a change in `step` and applies it.
void markLine(GradeBoard& b, GradeStep& step, int e);
void markCross(GradeBoard& b, GradeStep& step, int e);
// Narrows a cell's stretches; false when none are left.
bool narrow(GradeBoard& b, GradeStep& step, int c, uint32_t keep);

}  // namespace qz::levels
