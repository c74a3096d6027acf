/*
 * Checks how chooseLevelRow turns a PlayState into a row number. Regular play looks the row up by
 * pack, page and level, while time attack takes one random draw modulo the number of rows for the
 * board size and adds 1. Rows therefore count from 1, and 0 is the answer for a state that is
 * refused. The random source is a parameter, so a test can fix the draw with a lambda or seed the
 * default sources to repeat a sequence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "game/catalog/GameInfo.h"
#include "puzzle/LevelRowChoice.h"

TEST(LevelRowChoice, RegularPlayUsesTheCatalogueRow) {
    const PlayState play{kGameModeRegular, 6, 3, 0, getPageBoardSize(6, 3)};
    // Regular play draws nothing, so it works with an empty random source.
    EXPECT_EQ(chooseLevelRow(play, nullptr), getLevelRowNum(6, 3, 0));
    const PlayState last{kGameModeRegular, 2, 5, 29, getPageBoardSize(2, 5)};
    EXPECT_EQ(chooseLevelRow(last, nullptr), getLevelRowNum(2, 5, 29));
}

TEST(LevelRowChoice, RefusesPlayStatesOutsideTheCatalogue) {
    const PlayState cases[] = {
        {kGameModeRegular, -1, 0, 0, 4}, {kGameModeRegular, kPackCount, 0, 0, 4},
        {kGameModeRegular, 0, -1, 0, 4}, {kGameModeRegular, 0, gGameInfo[0].pageCount, 0, 4},
        {kGameModeRegular, 0, 0, 30, 4}, {kGameModeRegular, 0, 0, -1, 4},
        {kGameModeRegular, 0, 0, 0, 3},  {kGameModeTimeAttack, 0, 0, 0, 9},
        {kGameModeDaily, 0, 0, 0, 9},    {3, 0, 0, 0, 4},
    };
    // A working source rules out a missing one as the cause of the 0. A time attack state that
    // slipped through would give row 1, since a draw of 0 has 1 added.
    const RandomSource zero = [] { return std::uint32_t{0}; };
    for (const PlayState& p : cases) {
        EXPECT_EQ(chooseLevelRow(p, zero), 0) << "mode " << p.mode << " pack " << p.pack << " page " << p.page
                                              << " level " << p.level << " N " << p.cellCount;
    }
}

TEST(LevelRowChoice, TimeAttackDrawsFromTheRowsOfItsSize) {
    const int rows[][2] = {{4, 90}, {5, 180}, {6, 180}, {7, 180}, {8, 60}};
    // The draws sit on both sides of the wrap points: with 60 rows, 59 gives row 60 and 60 gives
    // row 1. The largest value needs unsigned arithmetic; with 180 rows it leaves 75 and gives row
    // 76.
    const std::uint32_t draws[] = {0, 1, 59, 60, 89, 179, 180, std::numeric_limits<std::uint32_t>::max()};
    for (const auto& r : rows) {
        EXPECT_EQ(timeAttackRowCount(r[0]), r[1]);
        for (std::uint32_t d : draws) {
            const PlayState play{kGameModeTimeAttack, 0, 0, 0, r[0]};
            const int num = chooseLevelRow(play, [d] { return d; });
            EXPECT_EQ(num, static_cast<int>(d % static_cast<std::uint32_t>(r[1])) + 1)
                << "N " << r[0] << " draw " << d;
        }
    }
}

TEST(LevelRowChoice, EightByEightTimeAttackStaysWithinSixtyRows) {
    const PlayState play{kGameModeTimeAttack, 0, 0, 0, 8};
    const RandomSource random = defaultRandomSource();
    // 61 slots let the row number be the index; slot 0 stays unused.
    std::vector<bool> seen(61, false);
    for (int i = 0; i < 3000; ++i) {
        const int num = chooseLevelRow(play, random);
        ASSERT_GE(num, 1);
        ASSERT_LE(num, 60);
        seen[static_cast<std::size_t>(num)] = true;
    }
    // 3000 uniform draws leave none of 60 rows unseen except with negligible
    // probability; a draw that ignored the top rows would show here.
    EXPECT_TRUE(seen[1]);
    EXPECT_TRUE(seen[60]);
}

TEST(LevelRowChoice, SeededSourcesReplayTheSameRowsInDrawOrder) {
    const PlayState play{kGameModeTimeAttack, 0, 0, 0, 5};
    // Made before any seeding here, yet it must follow the later seeds, which it can only do if it
    // shares its state with the other sources.
    const RandomSource madeBefore = defaultRandomSource();
    auto draw = [&play](const RandomSource& a, const RandomSource& b) {
        // Two boards drawing by turns, as a run's successive boards do.
        std::vector<int> rows;
        for (int i = 0; i < 20; ++i) {
            rows.push_back(chooseLevelRow(play, i % 2 == 0 ? a : b));
        }
        return rows;
    };
    seedDefaultRandomSources(42);
    const std::vector<int> first = draw(madeBefore, defaultRandomSource());
    seedDefaultRandomSources(42);
    // The two sources swap turns in this second run. The rows match only if each draw takes the
    // next number of a common sequence; separate sequences per source would be told apart here.
    EXPECT_EQ(draw(defaultRandomSource(), madeBefore), first) << "one sequence, whichever source draws";
    seedDefaultRandomSources(43);
    EXPECT_NE(draw(defaultRandomSource(), defaultRandomSource()), first);
}
