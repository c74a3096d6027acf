/*
 * Exercises the reader of the old save database. The tests write a database file into a temporary
 * folder, open it through the reader, and compare the level rows, page numbers and perfect count
 * it returns. The fixture sets the legacy folder, which is static state, before a test calls
 * init(), since init() looks for the file there. Later cases put nothing, a FIFO or plain text in
 * the file's place, and expect empty readings and an unchanged folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "data/oldCCUserDefault.h"
#include "data/userDatabaseManager.h"
#include "game/catalog/GameInfo.h"
#include "tests/fixtures/LegacyFiles.h"
#include "tests/platform/FifoTrap.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::describeDirectory;
using qz::testing::LegacyPage;
using qz::testing::LegacySolve;
using qz::testing::TempDir;
using qz::testing::writeLegacyDatabase;
using qz::testing::writeLegacySettingsFile;
using Row = userDatabaseManager::Row;

class LegacyDatabase : public ::testing::Test {
  protected:
    void SetUp() override { oldCCUserDefault::setLegacyDirectory(dir.path()); }
    // TearDown runs before the fixture's members are destroyed, so the database is closed while
    // its folder still exists. The folder setting outlives the fixture and is changed here so that
    // the next test does not inherit it.
    void TearDown() override {
        oldCCUserDefault::setLegacyDirectory("");
        legacy.close();
    }
    // The file has to exist before init(), which opens what it finds and makes nothing. A failed
    // ASSERT returns from this helper only; the calling test goes on.
    void open(const std::vector<LegacySolve>& solves, const std::vector<LegacyPage>& pages = {}) {
        ASSERT_TRUE(writeLegacyDatabase(dir.path(), solves, pages));
        legacy.init();
        ASSERT_TRUE(legacy.isOpen());
    }
    // The row expected for a slot without a solve. Values are text and the duration has six
    // decimals, so empty(1, 0) is {"1", "0", "0", "0.000000", "0"}.
    static Row empty(int page, int level) {
        return {std::to_string(page), std::to_string(level), "0", "0.000000", "0"};
    }
    TempDir dir;
    userDatabaseManager legacy;
};

}  // namespace

TEST_F(LegacyDatabase, RowsFillEveryLevelSlotOfThePack) {
    // Six pages of 30 levels give the 180 rows expected below.
    ASSERT_EQ(gGameInfo[2].pageCount, 6);
    // The last solve belongs to pack 3, so it must show up neither in the rows of pack 2 nor in
    // the solved count of 3.
    open({{2, 0, 0, 17, 12.75, 1}, {2, 0, 3, 20, 30.5, 0}, {2, 1, 29, 44, 61.0, 0}, {3, 0, 1, 9, 5.0, 0}});
    int solved = -1;
    const std::vector<Row> rows = legacy.getBestMoveAndDurWithGameNo(2, &solved);
    EXPECT_EQ(solved, 3);
    ASSERT_EQ(rows.size(), 180u);
    EXPECT_EQ(rows[0], (Row{"0", "0", "17", "12.750000", "1"}));
    EXPECT_EQ(rows[1], empty(0, 1));
    EXPECT_EQ(rows[2], empty(0, 2));
    EXPECT_EQ(rows[3], (Row{"0", "3", "20", "30.500000", "0"}));
    for (int i = 4; i <= 58; ++i) EXPECT_EQ(rows[i], empty(i / 30, i % 30)) << i;
    // Rows are ordered by page and then level: page 1, level 29 lands at 1 * 30 + 29 = 59.
    EXPECT_EQ(rows[59], (Row{"1", "29", "44", "61.000000", "0"}));
    EXPECT_EQ(rows[179], empty(5, 29));
}

TEST_F(LegacyDatabase, RowsThatLieInNoSlotAreLeftOut) {
    // A negative level, a level past 29, a page past the pack's last, and an
    // unsolved row that still fills its slot.
    open({{0, 0, -1, 5, 1.0, 0}, {0, 0, 30, 5, 1.0, 0}, {0, 4, 0, 5, 1.0, 0}, {0, 0, 2, 0, 0.0, 0}});
    // Starts at -1 so that a result of 0 proves the call wrote the count.
    int solved = -1;
    const std::vector<Row> rows = legacy.getBestMoveAndDurWithGameNo(0, &solved);
    EXPECT_EQ(solved, 0);
    // 120 rows are four pages, 0 to 3, which puts the solve on page 4 past the end.
    ASSERT_EQ(rows.size(), 120u);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(rows[i], empty(i / 30, i % 30)) << i;
}

TEST_F(LegacyDatabase, PagesAndPerfectCount) {
    open({{0, 0, 0, 9, 3.0, 1}, {4, 2, 7, 30, 8.0, 2}, {4, 2, 8, 30, 8.0, 0}, {5, 0, 0, 0, 0.0, 1}},
         {{1, 3}, {14, 2}});
    // Three solves have a non-zero perfect value, but the last has no moves, which leaves 2. The
    // value 2 counts as one perfect, not as two.
    EXPECT_EQ(legacy.getTotalPerfectCnt(), 2) << "perfect counts only with a best move count";
    EXPECT_EQ(legacy.getPageNoWithGameNo(1), 3);
    EXPECT_EQ(legacy.getPageNoWithGameNo(14), 2);
    // Pack 0 has no page entry and reads as page 0.
    EXPECT_EQ(legacy.getPageNoWithGameNo(0), 0);
}

TEST_F(LegacyDatabase, IntegersAreReadWithAllTheirBits) {
    // open() is not used here because the rows must be altered before the reader's init().
    ASSERT_TRUE(writeLegacyDatabase(dir.path(), {{0, 0, 0, 9, 3.0, 1}, {0, 0, 1, 9, 3.0, 0}}, {}));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("userdata.bin").c_str(), &db), SQLITE_OK);
    // Cut to their low 32 bits, 2^32 + 1 would be page 1 and 2^32 no perfect.
    ASSERT_EQ(sqlite3_exec(db,
                           "update U_GAME_SOLVE set page = 4294967297 where level_no = 0;"
                           "update U_GAME_SOLVE set perfect = 4294967296 where level_no = 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The editing connection is closed first, so the reader meets a finished file that nobody else
    // holds.
    sqlite3_close(db);
    legacy.init();
    ASSERT_TRUE(legacy.isOpen());
    int solved = -1;
    const std::vector<Row> rows = legacy.getBestMoveAndDurWithGameNo(0, &solved);
    // The solve on page 4294967297 fits no slot, so only level 1 counts.
    EXPECT_EQ(solved, 1);
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_EQ(rows[0], empty(0, 0));
    // A perfect value too large for 32 bits is held at the largest int, so it stays non-zero.
    EXPECT_EQ(rows[1], (Row{"0", "1", "9", "3.000000", "2147483647"}));
    // Page 1, level 0 is where a page number cut to 32 bits would have put the first solve.
    EXPECT_EQ(rows[30], empty(1, 0));
}

TEST_F(LegacyDatabase, MissingDatabaseReadsEmptyAndIsNotCreated) {
    legacy.init();
    EXPECT_FALSE(legacy.isOpen());
    EXPECT_EQ(legacy.getTotalPerfectCnt(), 0);
    EXPECT_EQ(legacy.getPageNoWithGameNo(3), 0);
    int solved = -1;
    const std::vector<Row> rows = legacy.getBestMoveAndDurWithGameNo(3, &solved);
    EXPECT_EQ(solved, 0);
    // The rows come from the pack's page count, so even without a database all 180 slots are
    // returned.
    EXPECT_EQ(rows.size(), 180u);
    EXPECT_EQ(describeDirectory(dir.path()), "") << "nothing is made where the old files are";
}

TEST_F(LegacyDatabase, ReadingChangesNothingOnDisk) {
    open({{0, 0, 0, 9, 3.0, 1}}, {{0, 1}});
    const std::string before = describeDirectory(dir.path());
    legacy.getTotalPerfectCnt();
    legacy.getPageNoWithGameNo(0);
    legacy.getBestMoveAndDurWithGameNo(0, nullptr);
    // A second init() on a reader that is already open must leave the folder alone as well.
    legacy.init();
    legacy.getTotalPerfectCnt();
    legacy.close();
    EXPECT_EQ(describeDirectory(dir.path()), before);
}

TEST_F(LegacyDatabase, AFifoInTheDatabasesPlaceReadsEmptyAtOnce) {
    // Opening a FIFO to read normally waits until a writer appears, so the reader has to notice it
    // without such an open, or starting the game would hang.
    qz::testing::FifoTrap fifo(dir.file("userdata.bin"));
    ASSERT_TRUE(fifo.made());
    legacy.init();
    EXPECT_FALSE(legacy.isOpen());
    EXPECT_EQ(legacy.getTotalPerfectCnt(), 0);
    EXPECT_FALSE(fifo.blockedAReader());
}

TEST_F(LegacyDatabase, FileThatIsNoDatabaseReadsEmpty) {
    qz::testing::writeText(dir.file("userdata.bin"), std::string(3000, 'x'));
    const std::string before = describeDirectory(dir.path());
    // SQLite looks at a file's header only once a statement needs it, so opening may still succeed
    // here. The test therefore checks the readings and not isOpen().
    legacy.init();
    EXPECT_EQ(legacy.getTotalPerfectCnt(), 0);
    int solved = -1;
    EXPECT_EQ(legacy.getBestMoveAndDurWithGameNo(0, &solved).size(), 120u);
    EXPECT_EQ(solved, 0);
    legacy.close();
    EXPECT_EQ(describeDirectory(dir.path()), before);
}
