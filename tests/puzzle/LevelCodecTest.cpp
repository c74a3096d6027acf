/*
 * Feeds rows to decodeLevel and checks either the LevelContent it fills or that it refuses them. A
 * row is a board size, a data string with the start cell in its first six characters and the
 * solution after them, and a data2 string with two digits for each cell. Cell (x, y) of an N x N
 * board sits at offset 2 * (x * N + y) of data2, which the hand-made rows here rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestLevels.h"
#include "puzzle/LevelCodec.h"

namespace {

// A 4 x 4 row with ball 1 on the start cell (0, 0), `field` in cell (0, 1)
// and the rest empty.
std::string rowWithSecondField(const std::string& field) {
    // 2 + 2 + 28 characters make the 32 that a 4 x 4 board needs, so the field must be exactly two
    // characters long.
    return "01" + field + std::string(28, '0');
}

}  // namespace

TEST(LevelCodec, FieldsMakeBridgesEmptyCellsAndBalls) {
    struct Case {
        const char* field;
        bool bridge;
        int ball;
    };
    // 99 marks a bridge and is not a ball number. 25 is the highest ball accepted, as 26 is
    // refused further down, and it decodes even though balls 2 to 24 are absent.
    const Case cases[] = {{"99", true, -1}, {"00", false, -1}, {"07", false, 7}, {"25", false, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        LevelContent level;
        ASSERT_TRUE(decodeLevel(4, "000000", rowWithSecondField(c.field), level));
        EXPECT_EQ(level.bridge[0][1], c.bridge);
        EXPECT_EQ(level.bridgeCount, c.bridge ? 1 : 0);
        EXPECT_EQ(level.ball[0][1], c.ball);
        // Ball 1 is in every one of these rows, so the highest ball is 1 when the field holds
        // none.
        EXPECT_EQ(level.maxBall, c.ball > 0 ? c.ball : 1);
        if (c.ball > 0) {
            EXPECT_EQ(level.ballPos[c.ball], (TCELLPOS{0, 1}));
        }
    }
}

TEST(LevelCodec, ColumnsAreTheOuterLoop) {
    LevelContent level;
    ASSERT_TRUE(decodeLevel(kLevel5.size, kLevel5.data, kLevel5.data2, level));
    EXPECT_EQ(level.startPos, (TCELLPOS{0, 0}));
    EXPECT_EQ(level.solution, std::string(kLevel5.data).substr(6));
    EXPECT_EQ(level.maxBall, 5);
    EXPECT_EQ(level.ballPos[2], (TCELLPOS{2, 2}));
    EXPECT_EQ(level.ballPos[3], (TCELLPOS{1, 3}));
    EXPECT_EQ(level.ballPos[5], (TCELLPOS{4, 0}));

    ASSERT_TRUE(decodeLevel(kLevel6Bridges.size, kLevel6Bridges.data, kLevel6Bridges.data2, level));
    EXPECT_EQ(level.bridgeCount, 2);
    EXPECT_TRUE(level.bridge[2][2]);
    // This bridge and the missing one at (4, 3) tell the loop order: with x and y swapped the two
    // results would trade places. The bridge at (2, 2) looks the same either way.
    EXPECT_TRUE(level.bridge[3][4]);
    EXPECT_FALSE(level.bridge[4][3]);
}

TEST(LevelCodec, StartAndSolutionComeFromData) {
    LevelContent level;
    std::string grid(32, '0');
    grid.replace(2 * (2 * 4 + 3), 2, "01");  // ball 1 on (2, 3)
    // The start is read from the last two pairs, 02 and 03. The letters in front are accepted, and
    // with nothing after the sixth character the solution is empty.
    ASSERT_TRUE(decodeLevel(4, "xx0203", grid, level));
    EXPECT_EQ(level.startPos, (TCELLPOS{2, 3}));
    EXPECT_TRUE(level.solution.empty());
}

TEST(LevelCodec, RefusesRowsItCannotPlay) {
    // Ball 1 on the start cell (0, 0), the rest empty: each case spoils one thing.
    const std::string empty4 = "01" + std::string(30, '0');
    LevelContent base;
    // The unspoiled row has to decode, or the refusals below would prove nothing about the spoiled
    // part.
    ASSERT_TRUE(decodeLevel(4, "000000", empty4, base));
    struct Case {
        const char* what;
        int n;
        std::string data;
        std::string data2;
    };
    // Starts read as x then y, so 000400 is (4, 0), one past the last column, and 000001 is (0,
    // 1). In the row with ball 2 twice, its fields are 1 and 5, the cells (0, 1) and (1, 1).
    const Case cases[] = {
        {"board too small", 3, "000000", std::string(18, '0')},
        {"board too large", 9, "000000", std::string(162, '0')},
        {"data without start", 4, "00000", empty4},
        {"empty data", 4, "", empty4},
        {"data2 one field short", 4, "000000", empty4.substr(0, 30)},
        {"data2 half a field short", 4, "000000", empty4.substr(0, 31)},
        {"data2 one field long", 4, "000000", empty4 + "00"},
        {"junk in a field", 4, "000000", "010a" + std::string(28, '0')},
        {"sign in a field", 4, "000000", "01-1" + std::string(28, '0')},
        {"junk in the start", 4, "00 100", empty4},
        {"start off the board", 4, "000400", empty4},
        {"start on an empty cell", 4, "000001", empty4},
        {"start on another ball", 4, "000001", "0102" + std::string(28, '0')},
        {"no ball at all", 4, "000000", std::string(32, '0')},
        {"ball 1 given twice", 4, "000000", "0101" + std::string(28, '0')},
        {"ball 2 given twice", 4, "000000", "010200000002" + std::string(20, '0')},
        {"more balls than a board holds", 4, "000000", "0126" + std::string(28, '0')},
    };
    for (const Case& c : cases) {
        LevelContent level;
        EXPECT_FALSE(decodeLevel(c.n, c.data, c.data2, level)) << c.what;
    }
}
