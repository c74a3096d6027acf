/*
 * Runs single grading rules on small hand-made 4x4 boards and checks what each one deduces. A case
 * gives the balls and bridges, then the links and stretches already known; the test puts these on
 * a GradeBoard, calls the rule once, and lets the case inspect both the changed board and the
 * reported step. A second test feeds in positions that break the line rules and expects a
 * contradiction instead of a deduction. The rules run alone, so a board need not have a full
 * solution: (0,0) and (3,3) have the same colour, yet a line over 16 cells without bridges ends on
 * opposite colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LevelTestBoards.h"
#include "puzzle/levels/GradeBoard.h"
#include "puzzle/levels/GradeRules.h"

namespace qz::levels {
namespace {

using test::numbered;

// Cells are numbered with x outer and y inner, so on a 4x4 board (1,0) is cell 4 and (0,1) is cell
// 1.
int cellAt(const GradeBoard& b, Cell c) {
    return c.x * b.size() + c.y;
}

// Turns two cells into the index of the link between them, in either a setup or an expectation. A
// negative index means the cells have no link, and the message then names the pair, which points
// to a mistyped case.
int linkOf(const GradeBoard& b, Cell p, Cell q) {
    const int e = b.edgeBetween(cellAt(b, p), cellAt(b, q));
    EXPECT_GE(e, 0) << "no link (" << p.x << "," << p.y << ")-(" << q.x << "," << q.y << ")";
    return e;
}

// For rules whose step may decide more links than the case names; the other cases compare the
// whole list and so also catch extra decisions.
bool has(const std::vector<int>& links, int e) {
    return std::find(links.begin(), links.end(), e) != links.end();
}

struct RuleCase {
    const char* name;
    Level level;
    std::vector<std::pair<Cell, Cell>> lines;    // set before the rule runs
    std::vector<std::pair<Cell, Cell>> crosses;  // likewise
    RuleFunction rule;
    // What the rule must have found on this board.
    std::function<void(const GradeBoard&, const GradeStep&)> expect;
    // Each mask has bit k - 1 for the stretch from ball k to ball k + 1: 1 is 1>2, 2 is 2>3, and 7
    // is the first three. The field is last and has a default, so cases without stretches can
    // leave it out.
    std::vector<std::pair<Cell, uint32_t>> stretches = {};  // narrowed before the rule runs
};

// One small board per rule, each showing the rule fire.
std::vector<RuleCase> ruleCases() {
    std::vector<RuleCase> cases;
    cases.push_back({"bridge pass",
                     numbered(4, {{0, 0}, {3, 3}}, {{1, 1}}),
                     {},
                     {},
                     ruleBridgePass,
                     [](const GradeBoard& b, const GradeStep& s) {
                         // Stops this check before lines[0] is read from an empty list. ASSERT
                         // needs a function returning void, which this lambda is.
                         ASSERT_EQ(s.lines.size(), 1u);
                         EXPECT_TRUE(b.edges()[s.lines[0]].jump);
                     }});
    // Ball 1 is an end of the line and takes one link. With (0,0)-(1,0) drawn it is full, so its
    // other link must be crossed.
    cases.push_back({"full cell",
                     numbered(4, {{0, 0}, {3, 3}}),
                     {{{0, 0}, {1, 0}}},
                     {},
                     ruleFullCell,
                     [](const GradeBoard& b, const GradeStep& s) {
                         EXPECT_EQ(s.crosses, std::vector<int>{linkOf(b, {0, 0}, {0, 1})});
                     }});
    // The balls stay off the corners, so (0,0) is an ordinary cell that needs two links and has
    // just two neighbours. A ball 1 placed there would need only one, and the rule would have
    // nothing to force.
    cases.push_back({"forced cell",
                     numbered(4, {{1, 1}, {2, 2}}),
                     {},
                     {},
                     ruleForcedCell,
                     [](const GradeBoard& b, const GradeStep& s) {
                         EXPECT_EQ(s.cell, cellAt(b, {0, 0}));
                         EXPECT_TRUE(has(s.lines, linkOf(b, {0, 0}, {1, 0})));
                         EXPECT_TRUE(has(s.lines, linkOf(b, {0, 0}, {0, 1})));
                     }});
    // The drawn line leaves ball 1 and has met no other ball, so both (1,0) and (1,1) belong to
    // stretch 1>2.
    cases.push_back({"line stretch",
                     numbered(4, {{0, 0}, {3, 0}, {3, 3}}),
                     {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}},
                     {},
                     ruleLineStretch,
                     [](const GradeBoard& b, const GradeStep&) {
                         EXPECT_EQ(b.stretches(cellAt(b, {1, 0})), 1u);
                         EXPECT_EQ(b.stretches(cellAt(b, {1, 1})), 1u);
                     }});
    // Three sides of a square are drawn; the fourth, (1,1)-(2,1), would close it.
    cases.push_back({"no loop",
                     numbered(4, {{0, 0}, {3, 3}}),
                     {{{1, 1}, {1, 2}}, {{1, 2}, {2, 2}}, {{2, 2}, {2, 1}}},
                     {},
                     ruleNoLoop,
                     [](const GradeBoard& b, const GradeStep& s) {
                         EXPECT_EQ(s.crosses, std::vector<int>{linkOf(b, {1, 1}, {2, 1})});
                     }});
    // Ball 2 is the last ball. Stepping from (1,0) onto (2,0) would end the line after 3 of the 16
    // cells.
    cases.push_back({"no early finish",
                     numbered(4, {{0, 0}, {2, 0}}),
                     {{{0, 0}, {1, 0}}},
                     {},
                     ruleNoEarlyFinish,
                     [](const GradeBoard& b, const GradeStep& s) {
                         EXPECT_EQ(s.crosses, std::vector<int>{linkOf(b, {1, 0}, {2, 0})});
                     }});
    // Ball 3 sits beside ball 1, and a direct link between them would skip ball 2.
    cases.push_back({"ball order",
                     numbered(4, {{0, 0}, {3, 3}, {0, 1}}),
                     {},
                     {},
                     ruleBallOrder,
                     [](const GradeBoard& b, const GradeStep& s) {
                         EXPECT_EQ(s.crosses, std::vector<int>{linkOf(b, {0, 0}, {0, 1})});
                     }});
    cases.push_back({"dead end",
                     numbered(4, {{3, 1}, {3, 3}}),
                     {{{1, 0}, {2, 0}}},
                     {},
                     ruleDeadEnd,
                     [](const GradeBoard& b, const GradeStep& s) {
                         // Taking (1,0)-(1,1) fills (1,0) and leaves the corner one way.
                         EXPECT_EQ(s.crosses, std::vector<int>{linkOf(b, {1, 0}, {1, 1})});
                         EXPECT_EQ(s.cell, cellAt(b, {0, 0}));
                     }});
    cases.push_back({"reach next ball",
                     numbered(4, {{0, 0}, {0, 2}, {1, 3}, {3, 3}}),
                     {},
                     {},
                     ruleReachNextBall,
                     [](const GradeBoard& b, const GradeStep&) {
                         // The corner lies behind balls 2 and 3: never between 1 and 2.
                         EXPECT_EQ(b.stretches(cellAt(b, {0, 3})) & 1u, 0u);
                         // Guards against narrowing too much: (1,1) can lie between balls 1 and 2,
                         // as in (0,0), (1,0), (1,1), (0,1), (0,2), so its first bit must survive.
                         EXPECT_NE(b.stretches(cellAt(b, {1, 1})) & 1u, 0u);
                     }});
    // The crosses shut three of the four links between columns x = 1 and x = 2. Ball 1 is on one
    // side and ball 2 on the other, so the line must use the link left at y = 0.
    cases.push_back({"cut-off region",
                     numbered(4, {{0, 0}, {3, 3}}),
                     {},
                     {{{1, 1}, {2, 1}}, {{1, 2}, {2, 2}}, {{1, 3}, {2, 3}}},
                     ruleCutOff,
                     [](const GradeBoard& b, const GradeStep& s) {
                         EXPECT_EQ(s.lines, std::vector<int>{linkOf(b, {1, 0}, {2, 0})});
                     }});
    // The cross at (1,3)-(2,3) closes off the pair (0,3), (1,3), whose only ways out are then
    // balls 2 and 3. Of the four stretches, 1 + 2 + 4 = 7 keeps the first three.
    cases.push_back({"region stretch",
                     numbered(4, {{0, 0}, {0, 2}, {1, 2}, {3, 0}, {3, 3}}),
                     {},
                     {{{1, 3}, {2, 3}}},
                     ruleRegionStretch,
                     [](const GradeBoard& b, const GradeStep&) {
                         // Entered only from balls 2 and 3: on stretch 1>2, 2>3 or 3>4, never 4>5.
                         EXPECT_EQ(b.stretches(cellAt(b, {0, 3})), 7u);
                         EXPECT_EQ(b.stretches(cellAt(b, {1, 3})), 7u);
                     }});
    // A cell is black when x + y is even. The masks below settle every cell that is not a ball
    // except (0,1) and (1,0); leaving another one open would spoil the count.
    cases.push_back({"stretch count",
                     numbered(4, {{0, 0}, {0, 2}, {3, 3}}),
                     {},
                     {},
                     ruleStretchCount,
                     [](const GradeBoard& b, const GradeStep&) {
                         // Between two black balls: one white cell more than
                         // black. Only (1,1) (black) and two whites may lie
                         // there, and (1,1) does: so both whites do too.
                         EXPECT_EQ(b.stretches(cellAt(b, {0, 1})), 1u);
                         EXPECT_EQ(b.stretches(cellAt(b, {1, 0})), 1u);
                     },
                     {{{1, 1}, 1u},
                      {{0, 3}, 2u},
                      {{1, 2}, 2u},
                      {{1, 3}, 2u},
                      {{2, 0}, 2u},
                      {{2, 1}, 2u},
                      {{2, 2}, 2u},
                      {{2, 3}, 2u},
                      {{3, 0}, 2u},
                      {{3, 1}, 2u},
                      {{3, 2}, 2u}}});
    // The crosses leave the region (0,3), (1,3), (2,3) just two ways out, at its white ends.
    // Colours alternate along a line, so white, black, white is covered in one visit that enters
    // and leaves on white.
    cases.push_back({"parity",
                     numbered(4, {{0, 0}, {0, 2}, {1, 2}, {2, 2}, {3, 3}}),
                     {},
                     {{{1, 3}, {1, 2}}, {{2, 3}, {3, 3}}},
                     ruleParity,
                     [](const GradeBoard& b, const GradeStep& s) {
                         // Two white cells and one black, one visit: in and out on white.
                         EXPECT_TRUE(has(s.lines, linkOf(b, {0, 3}, {0, 2})));
                         EXPECT_TRUE(has(s.lines, linkOf(b, {2, 3}, {2, 2})));
                     }});
    return cases;
}

TEST(GradeRules, EachRuleFiresOnItsBoard) {
    for (const RuleCase& c : ruleCases()) {
        SCOPED_TRACE(c.name);
        GradeBoard b(c.level);
        ASSERT_TRUE(b.valid());
        for (const auto& [p, q] : c.lines) {
            b.setLink(linkOf(b, p, q), Link::kLine);
        }
        for (const auto& [p, q] : c.crosses) {
            b.setLink(linkOf(b, p, q), Link::kCross);
        }
        // Like the links, the masks must be in place before the rule runs, since it reads the
        // board as it finds it.
        for (const auto& [cell, m] : c.stretches) {
            b.setStretches(cellAt(b, cell), m);
        }
        GradeStep step;
        // A failure here ends the whole test, so later cases do not run; the trace gives the name
        // of the case that stopped it.
        ASSERT_EQ(c.rule(b, step), Outcome::kFired);
        c.expect(b, step);
    }
}

TEST(GradeRules, ContradictionsAreReported) {
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, Cell>> lines;
        RuleFunction rule;
    };
    // Ball 1 at (0,0), ball 2 at (3,3) on a 4x4 board.
    const Case cases[] = {
        {"ball 1 with two links", {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}}, ruleFullCell},
        {"closed loop", {{{1, 1}, {1, 2}}, {{1, 2}, {2, 2}}, {{2, 2}, {2, 1}}, {{2, 1}, {1, 1}}}, ruleNoLoop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GradeBoard b(numbered(4, {{0, 0}, {3, 3}}));
        for (const auto& [p, q] : c.lines) {
            b.setLink(linkOf(b, p, q), Link::kLine);
        }
        GradeStep step;
        EXPECT_EQ(c.rule(b, step), Outcome::kContradiction);
    }
}

}  // namespace
}  // namespace qz::levels
