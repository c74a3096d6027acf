#pragma once
// "Why?": from the line a player has drawn, the next thing a person can
// deduce about where it goes on, or that it can no longer be finished.
//
// The deduction is the grader's (Grader.h), run from the board as the line
// leaves it: what the line shows (its links, and its cells that are full) is
// taken as seen, and the steps are followed until the way on from the line's
// head is decided. The step that decided it is the answer: the one that made
// the way on a line, or, when that was only the last way left open, the one
// that closed the way before it.
//
// Whether the line can be finished is read off the stored solution: every
// level has exactly one (the level tool proves it), so a line can be
// finished exactly when it is the start of that one.
#include <cstdint>
#include <vector>

#include "puzzle/levels/GradeRules.h"
#include "puzzle/levels/Level.h"

namespace qz::levels {

enum class WhyKind : uint8_t {
    kStep,          // a deduction; `reason` says which
    kCannotFinish,  // the line has left the solution: keep its first `keep` cells
    kNothing,       // the line is complete, the level cannot be read, or nothing is found
};

// What a deduction says, one sentence each.
enum class WhyReason : uint8_t {
    kBridgeStraight,  // a bridge is crossed straight on
    kCellFull,        // a cell that has its line ends takes no other
    kTwoSidesLeft,    // a cell with only two open sides takes both
    kOneSideLeft,     // a cell with only one open side left takes it
    kOnlyWayLeft,     // from the end of the line only one way is left open
    kNoLoop,          // joining there would close a loop
    kNoEarlyFinish,   // joining there would reach the last ball too early
    kBallOrder,       // joining there would take the balls out of order
    kDeadEnd,         // that way runs into a dead end within a few cells
    kReachNextBall,   // from there the line could not reach the next ball in order
    kCutOff,          // any other way cuts off part of the board
    kRegion,          // a region with few ways in is visited once
    kCounting,        // counting the cells between two balls decides it
    kWhatIf,          // the other way gets stuck further on
    kCount,
};

struct WhyAnswer {
    WhyKind kind = WhyKind::kNothing;
    WhyReason reason = WhyReason::kCount;
    // The cells to highlight: those the deduction reads and decides; for
    // kCannotFinish the one cell of the line from which it can still be
    // finished.
    std::vector<Cell> cells;
    // kCannotFinish: how many cells of the walk to keep (always ending on an
    // ordinary cell, so that cutting the line back to it is one touch).
    int keep = 0;
    // kStep: the grader's step, with the links it decided (GradeBoard's
    // links of the level).
    GradeStep step;
};

// `walk` is the player's line from ball 1, cell by cell, a bridge once per
// pass (as walkOf gives it); it must follow the line rules (neighbours,
// bridges straight).
WhyAnswer explainNext(const Level& level, const std::vector<Cell>& walk);

// The reason a grader's step gives, seen from the line's head cell `head`.
WhyReason reasonOf(const GradeBoard& board, const GradeStep& step, int head);

}  // namespace qz::levels
