// Steps of the grader in words, for `qz-levels explain`.
#include <bit>
#include <string>

#include "puzzle/levels/Grader.h"

namespace qz::levels {
namespace {

// Ball 3 at x 2, y 5 comes out as "(2,5)#3"; a cell for which ball() is zero gets the coordinates
// alone.
std::string cellText(const GradeBoard& b, int c) {
    const Cell cell = b.cellOf(c);
    std::string s = "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    if (b.ball(c) > 0) {
        s += "#" + std::to_string(b.ball(c));
    }
    return s;
}

std::string linkText(const GradeBoard& b, int e) {
    return cellText(b, b.edges()[e].a) + "-" + cellText(b, b.edges()[e].b);
}

// Bit k - 1 stands for the stretch from ball k to ball k + 1, so 0b101 reads "1>2 or 3>4". Each
// turn writes the lowest set bit and then clears it; an empty mask, which narrow() can record on a
// contradiction, reads "no stretch".
std::string stretchText(uint32_t m) {
    std::string s;
    for (; m != 0; m &= m - 1) {
        const int k = std::countr_zero(m) + 1;
        s += (s.empty() ? "" : " or ") + std::to_string(k) + ">" + std::to_string(k + 1);
    }
    return s.empty() ? "no stretch" : s;
}

}  // namespace

// Cell and link indexes in the step are looked up in `b`, so both must belong to the same level. A
// typical result is "[1] full cell at (2,3): no line (2,3)-(2,4)".
std::string describeStep(const GradeBoard& b, const GradeStep& step) {
    std::string s = "[" + std::to_string(tierOf(step.rule)) + "] " + ruleName(step.rule);
    if (step.cell >= 0) {
        s += " at " + cellText(b, step.cell);
    }
    if (step.rule == GradeRule::kWhatIf && step.tried >= 0) {
        s += ": if " + linkText(b, step.tried) + (step.triedLine ? " were line" : " were crossed") + ", " +
             ruleName(step.cause) + " fails";
        if (step.causeCell >= 0) {
            s += " at " + cellText(b, step.causeCell);
        }
    }
    // The three lists share this string, so a comma appears only between entries, and a step that
    // changed nothing ends without a trailing colon.
    std::string what;
    for (int e : step.lines) {
        what += (what.empty() ? "" : ", ") + std::string("line ") + linkText(b, e);
    }
    for (int e : step.crosses) {
        what += (what.empty() ? "" : ", ") + std::string("no line ") + linkText(b, e);
    }
    for (const auto& [c, m] : step.narrowed) {
        what += (what.empty() ? "" : ", ") + cellText(b, c) + " on " + stretchText(m);
    }
    if (!what.empty()) {
        s += ": " + what;
    }
    return s;
}

}  // namespace qz::levels
