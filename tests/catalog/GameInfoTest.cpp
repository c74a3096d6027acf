/*
 * Checks the level catalogue by comparing its tables and lookup functions with one another and
 * with a few fixed expectations. Pack, page and level are zero-based indices that lead through
 * `gGameInfo` to a row of `gLevelInfo`, and from there to a board size, a 1-based row number and
 * the number shown to the player. The tests walk the packs and their pages, so a changed table
 * entry has to stay consistent with the captions and the row limits. The remaining tests cover the
 * palette steps, the leaderboard keys and the initial level states.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game/catalog/GameInfo.h"

// The first three fields are the zero-based input, the other three the expected board size, level
// row and displayed number.
struct RowCase {
    int pack, page, level;
    int size, num, displayed;
};

TEST(GameInfo, LevelRowsAndDisplayedNumbers) {
    // A page holds 30 levels. With a cycle of three pages, page 4 is the second of its cycle, so
    // level 0 shows 30 + 0 + 1 = 31 and level 29 shows 60. With continuous numbering, page 5 level
    // 29 shows 5 * 30 + 29 + 1 = 180.
    const RowCase cases[] = {
        {6, 3, 0, 6, 331, 31},    // "Triple Cross" restarts every two pages
        {10, 4, 0, 6, 631, 31},   // cycle of three pages
        {10, 4, 29, 6, 660, 60},  //
        {2, 5, 29, 5, 240, 180},  // continuous numbering
        {0, 0, 0, 4, 1, 1},       // the 4x4 packs share no block
        {1, 0, 0, 4, 31, 1},      //
        {5, 0, 29, 4, 90, 30},    //
        {14, 3, 29, 8, 240, 120},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " page " << c.page << " level " << c.level);
        EXPECT_EQ(getPageBoardSize(c.pack, c.page), c.size);
        EXPECT_EQ(getLevelRowNum(c.pack, c.page, c.level), c.num);
        EXPECT_EQ(getDisplayLevelNo(c.pack, c.page, c.level), c.displayed);
    }
}

TEST(GameInfo, OnlyFirstRegularPackIsFreeToPlay) {
    for (int pack = 0; pack < kPackCount; ++pack) {
        EXPECT_EQ(gGameInfo[pack].mustSolve, pack != 0) << pack;
    }
}

// Every page plays rows the level file is promised to hold for its size, and
// the table entries past a pack's pages are empty.
TEST(GameInfo, EveryPagePlaysPromisedRows) {
    // Highest row allowed, indexed by board size. The zeros for sizes 0 to 3 are never used,
    // because the size is asserted to lie in 4 to 8 before the lookup; that also keeps the index
    // inside the array.
    const int maxRow[9] = {0, 0, 0, 0, 90, 870, 870, 330, 240};
    for (int pack = 0; pack < kPackCount; ++pack) {
        const GameInfoEntry& info = gGameInfo[pack];
        ASSERT_TRUE(info.pageCount == 4 || info.pageCount == 6) << pack;
        for (int page = 0; page < kMaxPages; ++page) {
            SCOPED_TRACE(testing::Message() << "pack " << pack << " page " << page);
            const LevelInfoEntry& entry = gLevelInfo[info.levelInfoRow][page];
            // Pages beyond the pack's count are checked for an empty block and then skipped, so
            // the size and row lookups run just for pages the pack has.
            if (page >= info.pageCount) {
                EXPECT_EQ(info.pageBlock[page], 0);
                continue;
            }
            const int size = getPageBoardSize(pack, page);
            ASSERT_GE(size, 4);
            ASSERT_LE(size, 8);
            EXPECT_NE(std::strlen(entry.title), 0u);
            EXPECT_GE(getLevelRowNum(pack, page, 0), 1);
            EXPECT_LE(getLevelRowNum(pack, page, kLevelsPerPage - 1), maxRow[size]);
        }
    }
    // Goes by table row instead of by pack, so a row is checked whether or not a pack refers to
    // it. Size and title must be both set or both empty.
    for (int row = 0; row < kLevelInfoRows; ++row) {
        for (int page = 0; page < kMaxPages; ++page) {
            const bool empty = gLevelInfo[row][page].size == 0;
            EXPECT_EQ(empty, std::strlen(gLevelInfo[row][page].title) == 0) << row << "," << page;
        }
    }
}

// Captions that show a range, such as "6x6 (31~60)", must agree with the
// numbers the level select shows on that page.
TEST(GameInfo, PageCaptionRangesMatchDisplayedNumbers) {
    int checked = 0;
    for (int pack = 0; pack < kPackCount; ++pack) {
        for (int page = 0; page < gGameInfo[pack].pageCount; ++page) {
            const char* title = gLevelInfo[gGameInfo[pack].levelInfoRow][page].title;
            int n = 0, first = 0, last = 0;
            // "6x6 (31~60)" converts four numbers; a caption without a range converts fewer and is
            // skipped. Both dimensions go into `n`, so the second one is what gets compared.
            if (std::sscanf(title, "%dx%d (%d~%d)", &n, &n, &first, &last) != 4)
                continue;
            SCOPED_TRACE(title);
            EXPECT_EQ(n, getPageBoardSize(pack, page));
            EXPECT_EQ(getDisplayLevelNo(pack, page, 0), first) << "pack " << pack;
            EXPECT_EQ(getDisplayLevelNo(pack, page, kLevelsPerPage - 1), last) << "pack " << pack;
            ++checked;
        }
    }
    // Without a lower limit the test would also pass if the caption format changed and every title
    // were skipped.
    EXPECT_GT(checked, 40);
}

TEST(GameInfo, PaletteStepTableGivesStepsPerBoardSize) {
    // The thresholds are written out here, so the test pins the table: sizes 4 and 5 need an entry
    // below 7, sizes 6 and 7 one from 7 to 15, and size 8 one of at least 16.
    auto step = [](int n) {
        const int m = g_nMaxNoticeNum[n];
        return m < 7 ? 4 : (m < 16 ? 2 : 1);
    };
    EXPECT_EQ(step(4), 4);
    EXPECT_EQ(step(5), 4);
    EXPECT_EQ(step(6), 2);
    EXPECT_EQ(step(7), 2);
    EXPECT_EQ(step(8), 1);
}

TEST(GameInfo, LeaderboardKeysAreDistinctAndNameTheDefaultIds) {
    std::set<std::string> keys;
    for (const GameCenterIdEntry& entry : gGameCenterId) {
        keys.insert(entry.key);
        EXPECT_STRNE(entry.leaderboardId, "");
    }
    // A duplicate key would make the set smaller than the number of packs.
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kPackCount));
}

TEST(GameInfo, LevelStatesStartOpen) {
    static_assert(sizeof(levelType) == 256);
    // `levelType` is a global, so this holds as long as nothing earlier in the same process has
    // stored a state in it.
    for (signed char state : levelType) EXPECT_EQ(state, 0);
}
