#include <gtest/gtest.h>

#include <string>

#include "TestLevels.h"
#include "puzzle/LevelCodec.h"

namespace {

// A 4 x 4 row whose first field (cell (0, 0)) is `field`; the rest empty.
std::string rowWithFirstField(const std::string& field) {
    return field + std::string(30, '0');
}

}  // namespace

TEST(LevelCodec, FieldsMakeBridgesEmptyCellsAndBalls) {
    struct Case {
        const char* field;
        bool bridge;
        int ball;
    };
    const Case cases[] = {{"99", true, -1}, {"00", false, -1}, {"07", false, 7}, {"25", false, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        LevelContent level;
        ASSERT_TRUE(decodeLevel(4, "000000", rowWithFirstField(c.field), level));
        EXPECT_EQ(level.bridge[0][0], c.bridge);
        EXPECT_EQ(level.bridgeCount, c.bridge ? 1 : 0);
        EXPECT_EQ(level.ball[0][0], c.ball);
        EXPECT_EQ(level.maxBall, c.ball > 0 ? c.ball : 0);
        if (c.ball > 0) {
            EXPECT_EQ(level.ballPos[c.ball], (TCELLPOS{0, 0}));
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
    EXPECT_TRUE(level.bridge[3][4]);
    EXPECT_FALSE(level.bridge[4][3]);
}

TEST(LevelCodec, StartAndSolutionComeFromData) {
    LevelContent level;
    ASSERT_TRUE(decodeLevel(4, "xx0203", std::string(32, '0'), level));
    EXPECT_EQ(level.startPos, (TCELLPOS{2, 3}));
    EXPECT_TRUE(level.solution.empty());
}

TEST(LevelCodec, RefusesRowsItCannotPlay) {
    const std::string empty4(32, '0');
    struct Case {
        const char* what;
        int n;
        std::string data;
        std::string data2;
    };
    const Case cases[] = {
        {"board too small", 3, "000000", std::string(18, '0')},
        {"board too large", 9, "000000", std::string(162, '0')},
        {"data without start", 4, "00000", empty4},
        {"empty data", 4, "", empty4},
        {"data2 one field short", 4, "000000", std::string(30, '0')},
        {"data2 half a field short", 4, "000000", std::string(31, '0')},
        {"junk in a field", 4, "000000", "0a" + std::string(30, '0')},
        {"sign in a field", 4, "000000", "-1" + std::string(30, '0')},
        {"junk in the start", 4, "00 100", empty4},
        {"start off the board", 4, "000400", empty4},
        {"more balls than a board holds", 4, "000000", "26" + std::string(30, '0')},
    };
    for (const Case& c : cases) {
        LevelContent level;
        EXPECT_FALSE(decodeLevel(c.n, c.data, c.data2, level)) << c.what;
    }
}
