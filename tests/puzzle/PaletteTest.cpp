/*
 * Checks how ball and segment colours are picked from a palette of 21 entries. The board size sets
 * a step, and ball h takes index (h - 1) * step, wrapped to the palette. The first two tests use
 * the palette functions directly; the others load boards and compare what BoardModel reports.
 */
#include <gtest/gtest.h>

#include "TestLevels.h"
#include "puzzle/BoardModel.h"
#include "puzzle/Palette.h"

TEST(Palette, StepFollowsBoardSize) {
    const int expected[][2] = {{4, 4}, {5, 4}, {6, 2}, {7, 2}, {8, 1}};
    for (const auto& e : expected) {
        EXPECT_EQ(colorStepForSize(e[0]), e[1]) << "N = " << e[0];
    }
    EXPECT_EQ(colorStepForSize(-1), 1);
    EXPECT_EQ(colorStepForSize(16), 1);
}

TEST(Palette, IndicesWrapAndNeverGoNegative) {
    EXPECT_EQ(paletteIndex(4, 6), 3);    // 24 mod 21
    // 4 * -1 = -4 wraps to 17. The % operator in C++ keeps the minus sign, so a plain remainder
    // would leave -4.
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
    EXPECT_EQ(board.ball(board.ballPos(1)).colorIndex, 0);
    EXPECT_EQ(board.ball(board.ballPos(2)).colorIndex, 4);
    EXPECT_EQ(board.ball(board.ballPos(3)).colorIndex, 8);

    // An 8 x 8 board with balls 1 and 16 in the first column, the rest empty.
    std::string data2(128, '0');
    data2.replace(0, 2, "01");
    // The second field is cell (0,1). With step 1, ball 16 gets index 15.
    data2.replace(2, 2, "16");
    ASSERT_TRUE(board.loadLevelStrings(8, "000000", data2));
    EXPECT_EQ(board.colorStep(), 1);
    EXPECT_EQ(board.ball({0, 1}).colorIndex, 15);
}

TEST(Palette, SegmentTakesTheColourOfItsFirstBall) {
    BoardModel board;
    ASSERT_TRUE(loadTestLevel(board, kLevel6Bridges));
    // Starts at 2 because each target is compared with the ball before it.
    for (int target = 2; target <= board.maxBall(); ++target) {
        const BallRecord& from = board.ball(board.ballPos(target - 1));
        EXPECT_EQ(board.colorIndexFor(target), from.colorIndex) << "target " << target;
        EXPECT_EQ(board.colorFor(target), paletteColor(from.colorIndex));
    }
}
