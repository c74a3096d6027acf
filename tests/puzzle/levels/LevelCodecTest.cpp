/*
 * Checks the level-row codec in both directions: a hand-built grid is decoded and encoded again,
 * generated levels must survive a round trip, and malformed strings must be refused.
 */
#include <gtest/gtest.h>

#include "puzzle/levels/LevelCodec.h"
#include "puzzle/levels/LevelGenerator.h"

namespace qz::levels {
namespace {

TEST(LevelCodec, ReadsFieldsXOuterYInner) {
    // 4x4: ball 1 at (0,0), a bridge at (1,1), ball 2 at (3,2), start (0,0).
    std::string grid(32, '0');
    grid.replace(0, 2, "01");
    // Each cell takes two characters at 2 * (x * size + y): (1,1) starts at 10 and (3,2) at 28.
    // The cell (3,2) lies off the diagonal, so a decoder that swapped x and y would fail.
    grid.replace(2 * (1 * 4 + 1), 2, "99");
    grid.replace(2 * (3 * 4 + 2), 2, "02");
    Level level;
    ASSERT_TRUE(decodeLevel(4,
                            "000000"
                            "13",
                            grid, level));
    EXPECT_EQ(level.at(0, 0), 1);
    EXPECT_EQ(level.at(1, 1), kBridge);
    EXPECT_EQ(level.at(3, 2), 2);
    EXPECT_EQ(level.at(0, 1), kEmpty);
    EXPECT_EQ(level.moves, "13");
    EXPECT_EQ(encodeGrid(level), grid);
}

TEST(LevelCodec, RoundTripsGeneratedLevels) {
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        GeneratorOptions options;
        options.size = size;
        options.bridges = size > 4 ? 2 : 0;
        const Level level = generateLevelWithRetries(options, size)->level;
        const std::string data = encodeData(level);
        EXPECT_EQ(data.substr(0, 2), "00");
        // Six characters come before the moves, then one digit per move, one fewer than the
        // passes. A 5x5 level with 2 bridges, each passed twice, has 27 passes and 32 characters.
        EXPECT_EQ(data.size(), 6u + level.totalPasses() - 1);
        Level back;
        ASSERT_TRUE(decodeLevel(size, data, encodeGrid(level), back));
        EXPECT_EQ(back, level);
    }
}

TEST(LevelCodec, RefusesMalformedStrings) {
    const std::string grid(32, '0');
    struct Case {
        const char* what;
        int size;
        std::string data, data2;
    };
    // The 9x9 grid has its proper length, 2 * 81 = 162, so the length cannot be what gets it
    // refused.
    const Case cases[] = {
        {"short grid", 4, "000000", grid.substr(2)},
        {"grid of another size", 5, "000000", grid},
        {"letter in a field", 4, "000000", "0x" + grid.substr(2)},
        {"short data", 4, "0000", grid},
        {"start off the board", 4, "000400", grid},
        {"size out of range", 9, "000000", std::string(162, '0')},
    };
    for (const Case& c : cases) {
        Level level;
        EXPECT_FALSE(decodeLevel(c.size, c.data, c.data2, level)) << c.what;
    }
}

}  // namespace
}  // namespace qz::levels
