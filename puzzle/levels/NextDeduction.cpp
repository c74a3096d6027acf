/*
 * Explains the next move of a partly drawn line. A walk that leaves the stored solution is
 * answered with the part to keep; otherwise its links go onto a GradeBoard and gradeStep runs
 * until the cell at the line's end has all its links, and one of the steps taken becomes the
 * answer. The order matters: links first, then the crosses at filled cells, then the rules. Where
 * nothing can be said, the answer is returned as constructed.
 */
#include "puzzle/levels/NextDeduction.h"

#include <algorithm>

#include "puzzle/levels/GradeBoard.h"
#include "puzzle/levels/Grader.h"

namespace qz::levels {
namespace {

// Far more steps than any board of 8 x 8 takes to be finished.
constexpr int kMaxSteps = 1000;

// The board test comes first, so a caller may step outward cell by cell and gets false once past
// the edge.
bool isBridge(const Level& level, Cell c) {
    return level.onBoard(c.x, c.y) && level.at(c.x, c.y) == kBridge;
}

bool touches(const GradeBoard& b, int e, int c) {
    return b.edges()[e].a == c || b.edges()[e].b == c;
}

void addCell(std::vector<Cell>& cells, Cell c) {
    if (std::find(cells.begin(), cells.end(), c) == cells.end()) {
        cells.push_back(c);
    }
}

// Gathers the cells a step concerns, its own cell first and the cause last. Links of one step may
// share a cell, which addCell keeps only once. A negative cell, tried or causeCell means the step
// has none.
std::vector<Cell> cellsOf(const GradeBoard& b, const GradeStep& step) {
    std::vector<Cell> cells;
    if (step.cell >= 0) {
        addCell(cells, b.cellOf(step.cell));
    }
    auto addLink = [&](int e) {
        addCell(cells, b.cellOf(b.edges()[e].a));
        addCell(cells, b.cellOf(b.edges()[e].b));
    };
    for (int e : step.lines) {
        addLink(e);
    }
    for (int e : step.crosses) {
        addLink(e);
    }
    if (step.tried >= 0) {
        addLink(step.tried);
    }
    if (step.causeCell >= 0) {
        addCell(cells, b.cellOf(step.causeCell));
    }
    return cells;
}

// A line that cannot be finished: keep the longest start it shares with the
// solution, back to an ordinary cell.
WhyAnswer cannotFinish(const Level& level, const std::vector<Cell>& walk, int shared) {
    WhyAnswer a;
    a.kind = WhyKind::kCannotFinish;
    // At least one cell is kept, so walk[a.keep - 1] is a valid index even when nothing is shared.
    // With 5 shared cells of which the fifth is a bridge, keep drops to 4.
    a.keep = std::max(shared, 1);
    while (a.keep > 1 && isBridge(level, walk[a.keep - 1])) {
        --a.keep;
    }
    a.cells.push_back(walk[a.keep - 1]);
    return a;
}

}  // namespace

// Only a forced cell needs more than the rule: at the line's end it means one way is left,
// elsewhere the number of links the step drew decides. Rules without a case of their own are told
// as a what-if.
WhyReason reasonOf(const GradeBoard& b, const GradeStep& step, int head) {
    switch (step.rule) {
        case GradeRule::kBridgePass:
            return WhyReason::kBridgeStraight;
        case GradeRule::kFullCell:
            return WhyReason::kCellFull;
        case GradeRule::kForcedCell:
            if (step.cell == head) {
                return WhyReason::kOnlyWayLeft;
            }
            return step.lines.size() >= 2 ? WhyReason::kTwoSidesLeft : WhyReason::kOneSideLeft;
        case GradeRule::kNoLoop:
            return WhyReason::kNoLoop;
        case GradeRule::kNoEarlyFinish:
            return WhyReason::kNoEarlyFinish;
        case GradeRule::kLineStretch:
        case GradeRule::kBallOrder:
            return WhyReason::kBallOrder;
        case GradeRule::kDeadEnd:
            return WhyReason::kDeadEnd;
        case GradeRule::kReachNextBall:
            return WhyReason::kReachNextBall;
        case GradeRule::kCutOff:
            return WhyReason::kCutOff;
        case GradeRule::kRegionStretch:
            return WhyReason::kRegion;
        case GradeRule::kStretchCount:
        case GradeRule::kParity:
            return WhyReason::kCounting;
        default:
            return WhyReason::kWhatIf;
    }
}

WhyAnswer explainNext(const Level& level, const std::vector<Cell>& walk) {
    WhyAnswer answer;
    const std::vector<Cell> solution = walkOf(level.start, level.moves);
    size_t shared = 0;
    while (shared < walk.size() && shared < solution.size() && walk[shared] == solution[shared]) {
        ++shared;
    }
    // An empty walk passes this test and is explained from ball 1. Beyond it the walk is a prefix
    // of the solution, so the length alone tells whether it is complete.
    if (!walk.empty() && shared < walk.size()) {
        return cannotFinish(level, walk, static_cast<int>(shared));
    }
    if (walk.size() >= solution.size()) {
        return answer;  // complete (or no stored line to go by)
    }

    GradeBoard b(level);
    if (!b.valid()) {
        return answer;
    }
    const int n = level.size;
    // The line's links, as the player has drawn them.
    int head = b.ballCell(1);
    for (size_t i = 0; i < walk.size(); ++i) {
        // Links join ordinary cells, so bridges are skipped and head stays on the last ordinary
        // cell. A walk of cell, bridge, cell sets a single link between the outer two.
        if (isBridge(level, walk[i])) {
            continue;
        }
        const int c = walk[i].x * n + walk[i].y;
        if (i > 0) {
            const int e = b.edgeBetween(head, c);
            if (e < 0) {
                return answer;
            }
            b.setLink(e, Link::kLine);
        }
        head = c;
    }
    // A line that ends on a bridge goes straight on across it.
    if (walk.size() >= 2 && isBridge(level, walk.back())) {
        const Cell last = walk.back(), prev = walk[walk.size() - 2];
        Cell beyond = last;
        // Neighbouring bridges are crossed in one go. Coming from (1,2) onto (2,2), with (3,2) a
        // bridge too, beyond ends at (4,2).
        while (isBridge(level, beyond)) {
            beyond = {beyond.x + (last.x - prev.x), beyond.y + (last.y - prev.y)};
        }
        answer.kind = WhyKind::kStep;
        answer.reason = WhyReason::kBridgeStraight;
        answer.step.rule = GradeRule::kBridgePass;
        answer.step.cell = head;
        // The board test must precede the index: on a 5 x 5 board (1,5) would give 10, which is
        // the cell (2,0).
        const int e = level.onBoard(beyond.x, beyond.y) ? b.edgeBetween(head, beyond.x * n + beyond.y) : -1;
        if (e >= 0) {
            answer.step.lines.push_back(e);
        }
        answer.cells = {last, beyond};
        return answer;
    }
    // What the line shows at a glance: a cell of it that has its ends takes
    // no other link.
    for (size_t i = 0; i < walk.size(); ++i) {
        const int c = walk[i].x * n + walk[i].y;
        // This needs the whole walk on the board, since a cell inside the line has both its links
        // only after the next cell is joined. Crossing the rest here keeps such plain facts from
        // being told as the next step.
        if (isBridge(level, walk[i]) || b.lines(c) < b.need(c)) {
            continue;
        }
        for (int j = 0; j < b.degree(c); ++j) {
            if (b.link(b.incident(c, j)) == Link::kOpen) {
                b.setLink(b.incident(c, j), Link::kCross);
            }
        }
    }

    std::vector<GradeStep> steps;
    GradeStep step;
    // Steps elsewhere on the board are taken too, as they may be what settles the head. The loop
    // ends as soon as the head has its links.
    while (b.lines(head) < b.need(head) && static_cast<int>(steps.size()) < kMaxSteps) {
        if (gradeStep(b, step) != Outcome::kFired) {
            return answer;  // a guess would be needed: nothing to say
        }
        steps.push_back(step);
    }
    if (b.lines(head) < b.need(head)) {
        return answer;
    }
    // The pointer stays valid because steps no longer grows from here on.
    const GradeStep* told = &steps.back();
    if (told->rule == GradeRule::kForcedCell && told->cell == head) {
        // Only one way was left: the step that closed another one says why.
        for (size_t i = steps.size() - 1; i-- > 0;) {
            // The search runs backwards from the step before the last, so the latest cross at the
            // head is told. With four steps i takes 2, 1, 0; with one step the body is not entered
            // and the forced step itself is told.
            const auto& crosses = steps[i].crosses;
            if (std::any_of(crosses.begin(), crosses.end(), [&](int e) { return touches(b, e, head); })) {
                told = &steps[i];
                break;
            }
        }
    }
    answer.kind = WhyKind::kStep;
    answer.step = *told;
    answer.reason = reasonOf(b, *told, head);
    answer.cells = cellsOf(b, *told);
    return answer;
}

}  // namespace qz::levels
