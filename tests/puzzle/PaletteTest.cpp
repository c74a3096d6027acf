/*
 * Checks the palette's index arithmetic, the colours that balls and line segments get on loaded
 * boards, and how well each scheme can be told apart with impaired colour vision. For the last
 * part, seen converts a colour to linear RGB as a given vision perceives it, and both contrast and
 * deltaE build on that. closestNeighbours then reduces deltaE to its minimum over the steps,
 * indices and visions of one scheme. paletteColor depends on the scheme held by the shared
 * Accessibility instance, so the test that changes the scheme has to reset it for the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "TestLevels.h"
#include "puzzle/BoardModel.h"
#include "puzzle/Palette.h"

TEST(Palette, StepFollowsBoardSize) {
    const int expected[][2] = {{4, 4}, {5, 4}, {6, 2}, {7, 2}, {8, 1}};
    for (const auto& e : expected) {
        EXPECT_EQ(colorStepForSize(e[0]), e[1]) << "N = " << e[0];
    }
    // Sizes without a step of their own, negative ones included, fall back to 1.
    EXPECT_EQ(colorStepForSize(-1), 1);
    EXPECT_EQ(colorStepForSize(16), 1);
}

TEST(Palette, IndicesWrapAndNeverGoNegative) {
    EXPECT_EQ(paletteIndex(4, 6), 3);    // 24 mod 21
    // 4 * -1 is -4, which C++'s % would leave negative; adding 21 gives 17.
    EXPECT_EQ(paletteIndex(4, -1), 17);  // target 1 of an empty line
    EXPECT_EQ(paletteColor(0), (Color3B{197, 40, 40}));
    EXPECT_EQ(paletteColor(20), (Color3B{197, 40, 97}));
    EXPECT_EQ(paletteColor(21), paletteColor(0));
    EXPECT_EQ(paletteColor(-1), paletteColor(20));
}

TEST(Palette, BallColoursOnRealBoards) {
    BoardModel board;
    ASSERT_TRUE(loadTestLevel(board, kLevel4));
    EXPECT_EQ(board.colorStep(), 4);
    // Ball k has index step * (k - 1), so with step 4 the first three balls get 0, 4 and 8.
    EXPECT_EQ(board.ball(board.ballPos(1)).colorIndex, 0);
    EXPECT_EQ(board.ball(board.ballPos(2)).colorIndex, 4);
    EXPECT_EQ(board.ball(board.ballPos(3)).colorIndex, 8);

    // An 8 x 8 board with balls 1 and 16 in the first column, the rest empty.
    std::string data2(128, '0');
    // Offsets 0 and 2 are the cells (0, 0) and (0, 1). With step 1, ball 16 gets index 15 although
    // balls 2 to 15 are absent.
    data2.replace(0, 2, "01");
    data2.replace(2, 2, "16");
    ASSERT_TRUE(board.loadLevelStrings(8, "000000", data2));
    EXPECT_EQ(board.colorStep(), 1);
    EXPECT_EQ(board.ball({0, 1}).colorIndex, 15);
}

TEST(Palette, SegmentTakesTheColourOfItsFirstBall) {
    BoardModel board;
    ASSERT_TRUE(loadTestLevel(board, kLevel6Bridges));
    // The target is the ball the line is heading for, so its segment has the colour of the ball
    // before it. The loop starts at 2 because no ball comes before ball 1.
    for (int target = 2; target <= board.maxBall(); ++target) {
        const BallRecord& from = board.ball(board.ballPos(target - 1));
        EXPECT_EQ(board.colorIndexFor(target), from.colorIndex) << "target " << target;
        EXPECT_EQ(board.colorFor(target), paletteColor(from.colorIndex));
    }
}

namespace {

// Colour-vision simulation (Machado, Oliveira and Fernandes 2009, severity
// 1.0) on linear RGB, CIELAB distances and WCAG's contrast ratio.
using Linear = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

enum class Vision { Normal, Protan, Deutan, Tritan };
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protan, Vision::Deutan, Vision::Tritan};

// Each matrix row gives one output channel and sums to 1 up to rounding, so white and greys look
// the same in every vision. The matrices are static because a reference to them is returned.
const Matrix& machado(Vision v) {
    static const Matrix kProtan = {
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix kDeutan = {
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix kTritan = {
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    static const Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    switch (v) {
        case Vision::Protan:
            return kProtan;
        case Vision::Deutan:
            return kDeutan;
        case Vision::Tritan:
            return kTritan;
        default:
            return kIdentity;
    }
}

Linear seen(Color3B c, Vision v) {
    auto lin = [](unsigned char u) {
        const double s = u / 255.0;
        // The sRGB curve is undone first, since the matrices apply to linear light. Channel values
        // up to 10 (10 / 255 = 0.039) take the straight part, and from 11 on the power applies.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const Linear l = {lin(c.r), lin(c.g), lin(c.b)};
    const Matrix& m = machado(v);
    Linear out{};
    for (int i = 0; i < 3; ++i) {
        const double x = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
        // Matrix entries below 0 or above 1 can push a channel out of range: pure red gives a red
        // of 1.26 for Tritan and a slightly negative blue for Protan.
        out[i] = std::clamp(x, 0.0, 1.0);
    }
    return out;
}

double luminance(const Linear& l) {
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double contrast(Color3B a, Color3B b, Vision v) {
    double la = luminance(seen(a, v));
    double lb = luminance(seen(b, v));
    // The lighter colour goes on top, so the ratio is at least 1 whichever way round the colours
    // are passed.
    if (la < lb) {
        std::swap(la, lb);
    }
    // The 0.05 keeps the divisor above zero for black and caps the ratio at 1.05 / 0.05 = 21,
    // white against black.
    return (la + 0.05) / (lb + 0.05);
}

double deltaE(Color3B a, Color3B b, Vision v) {
    auto lab = [](const Linear& l) {
        // X and Z are divided by the white point, so white comes out as about 1, 1, 1 and thus L
        // 100 with a and b near 0.
        const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
        const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
        const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
        auto f = [](double t) {
            // Near black the cube root is replaced by a straight line; f(0) is 16 / 116, which
            // makes L exactly 0 there.
            return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
        };
        return Linear{116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
    };
    const Linear p = lab(seen(a, v));
    const Linear q = lab(seen(b, v));
    // Plain Euclidean distance in CIELAB, the 1976 formula; the kApart limits are on this scale
    // and would not carry over to another distance formula.
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// The backdrop the board is drawn over.
constexpr Color3B kBoard{24, 28, 46};
// Clearly different colours in CIELAB; the dimmed segment being drawn may
// come a little closer to its neighbours.
constexpr double kApart = 30.0;
constexpr double kDimmedApart = 18.0;
constexpr double kNonTextContrast = 3.0;
// Segment k of a line has palette index step * k.
constexpr int kSteps[] = {1, 2, 4};

// The smallest distance between colours of neighbouring segments, in any
// vision, over every step and index.
double closestNeighbours(qz::ColourScheme scheme, bool dimmed) {
    // Larger than any distance that can occur, so the first pair replaces it.
    double closest = 1e9;
    for (int step : kSteps) {
        for (int i = 0; i < kPaletteSize; ++i) {
            Color3B a = paletteColorIn(scheme, i);
            // The index goes past the end, up to 20 + 4 = 24, and relies on wrapping to 3, so the
            // last entries are also compared with the first.
            Color3B b = paletteColorIn(scheme, i + step);
            if (dimmed) {
                a = dimmedLineColor(scheme, a);
                b = dimmedLineColor(scheme, b);
            }
            for (Vision v : kVisions) {
                closest = std::min(closest, deltaE(a, b, v));
            }
        }
    }
    return closest;
}

}  // namespace

TEST(Palette, AccessibleSchemesKeepNeighbouringSegmentsApartInEveryVision) {
    for (qz::ColourScheme scheme : {qz::ColourScheme::ColourSafe, qz::ColourScheme::HighContrast}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        // The value is a minimum, so one pair too close in a single vision is enough to fail.
        EXPECT_GE(closestNeighbours(scheme, false), kApart);
        EXPECT_GE(closestNeighbours(scheme, true), kDimmedApart);
    }
    // The design's palette walks the colour wheel in small steps: the check
    // is one it does not pass.
    EXPECT_LT(closestNeighbours(qz::ColourScheme::Design, false), kApart);
}

TEST(Palette, AccessibleLinesAndTheErrorFlashStandOutFromTheBoard) {
    for (qz::ColourScheme scheme : {qz::ColourScheme::ColourSafe, qz::ColourScheme::HighContrast}) {
        for (int i = 0; i < kPaletteSize; ++i) {
            const Color3B c = paletteColorIn(scheme, i);
            for (Vision v : kVisions) {
                SCOPED_TRACE(::testing::Message() << static_cast<int>(scheme) << " entry " << i << " vision "
                                                  << static_cast<int>(v));
                EXPECT_GE(contrast(c, kBoard, v), kNonTextContrast);
                EXPECT_GE(contrast(dimmedLineColor(scheme, c), kBoard, v), kNonTextContrast);
            }
        }
    }
    // The flash colour takes no scheme, so one pass over the visions covers it.
    for (Vision v : kVisions) {
        EXPECT_GE(contrast(errorFlashColor(), kBoard, v), kNonTextContrast) << static_cast<int>(v);
    }
    // The design's dimmed segment is dark by design and would fail.
    EXPECT_LT(
        contrast(dimmedLineColor(qz::ColourScheme::Design, paletteColorIn(qz::ColourScheme::Design, 14)),
                 kBoard, Vision::Normal),
        kNonTextContrast);
}

TEST(Palette, TheActiveSchemeIsThePlayers) {
    qz::Accessibility* access = qz::Accessibility::getInstance();
    access->setColourScheme(qz::ColourScheme::HighContrast);
    // EXPECT rather than ASSERT matters here: an ASSERT that failed would return before the reset
    // and leave HighContrast active for later tests in the same process.
    EXPECT_EQ(paletteColor(3), paletteColorIn(qz::ColourScheme::HighContrast, 3));
    EXPECT_NE(paletteColor(3), paletteColorIn(qz::ColourScheme::Design, 3));
    access->reset();
    EXPECT_EQ(paletteColor(3), paletteColorIn(qz::ColourScheme::Design, 3));
}
