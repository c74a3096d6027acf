/*
 * Drives the progress store through real files: a result goes into the loaded pack and its pack
 * file, and restart() then makes the store read the disk again. Records take 24 bytes, 30 to a
 * page, and sit at slot page * 30 + level; time attack bests and achievement counts live in an
 * SQLite database beside them. A first perfect also marks its record as owing a star, which is
 * paid later into the separate player state. Many tests damage or block these files to pin down
 * what survives.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "data/PlayerCrypto.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/gameSolveFile.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "engine/platform/StoreSync.h"
#include "game/catalog/GameInfo.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::PlatformSandbox;
using qz::testing::readText;
using qz::testing::writeText;

class ProgressStore : public ::testing::Test {
  protected:
    // The id is forgotten before init, so the store starts with nothing left from an earlier test.
    void SetUp() override {
        forgetInstalledUID();
        store.init();
    }
    void TearDown() override { forgetInstalledUID(); }

    std::string packFile(int pack) const {
        char name[16];
        std::snprintf(name, sizeof name, "data_%02d.dat", pack);
        return sandbox.document(name);
    }
    // The full size of a pack file, with unsolved levels included. Pack 4 has 4 pages, so 4 * 30 *
    // 24 = 2880 bytes.
    static std::size_t packBytes(int pack) { return gGameInfo[pack].pageCount * 30u * 24u; }
    // What a fresh start of the game sees: nothing held in memory.
    void restart() { store.init(); }

    // Declared before the store, so the directory is there when the store is built and is still
    // there when the store is destroyed.
    PlatformSandbox sandbox;
    newUserDatabaseManager store;
};

TEST_F(ProgressStore, FirstLoadCreatesAFileOfEmptyRecords) {
    for (int pack : {0, 2}) {
        // Starts at -1 so that the 0 below must have been written by the call.
        int solved = -1;
        std::vector<gameSolve>& records = store.getBestMoveAndDurWithGameNo(pack, &solved);
        EXPECT_EQ(solved, 0);
        ASSERT_EQ(records.size(), gGameInfo[pack].pageCount * 30u);
        EXPECT_EQ(fs::file_size(packFile(pack)), packBytes(pack));
        EXPECT_EQ(store.getSolveCntWithGameNo(pack), 0);
        for (std::size_t i = 0; i < records.size(); ++i) {
            // An empty record still names its own place: slot 31 holds page 1, level 1. Loading
            // relies on this to tell a record in its place from a stray one.
            EXPECT_EQ(records[i].page, i / 30);
            EXPECT_EQ(records[i].level_no, i % 30);
        }
    }
}

TEST_F(ProgressStore, RecordIsWrittenInItsExactLayoutAndNothingElseChanges) {
    // Loading first creates the full-sized file, so the update below changes one record in place
    // and the two texts can be compared byte by byte.
    store.loadGameSolve(3);
    const std::string before = readText(packFile(3));
    store.updateBestMoveAndDurWithGameNo(3, 1, 4, 37, 12.5, 1);
    const std::string after = readText(packFile(3));
    ASSERT_EQ(after.size(), before.size());

    // Slot 34, byte 816. The record begins with page, level, moves and perfect, one byte each; the
    // time is a little-endian double at byte 8, and the star mark follows at byte 16.
    const std::size_t at = (1 * 30 + 4) * 24;
    // A first perfect: its star is owed (byte 16) until it is paid.
    const unsigned char expected[24] = {1,         4, 37, 1, 0, 0, 0,    0,
                                        0,         0, 0,  0, 0, 0, 0x29, 0x40,  // 12.5
                                        kStarOwed, 0, 0,  0, 0, 0, 0,    0};
    EXPECT_EQ(after.substr(at, 24), std::string(reinterpret_cast<const char*>(expected), 24));
    // The bytes before and after the record are compared as well, so a write that shifts or
    // rewrites its neighbours fails here.
    EXPECT_EQ(after.substr(0, at), before.substr(0, at));
    EXPECT_EQ(after.substr(at + 24), before.substr(at + 24));

    restart();
    gameSolve record = store.getBestMoveAndDurWithGameNo(3, 1, 4);
    EXPECT_EQ(record.bestmove, 37);
    EXPECT_DOUBLE_EQ(record.dur, 12.5);
    EXPECT_EQ(store.getSolveCntWithGameNo(3), 1);
}

TEST_F(ProgressStore, FileCutInsideARecordKeepsWholeRecordsAndRebuildsTheRest) {
    store.updateBestMoveAndDurWithGameNo(1, 0, 0, 20, 5.0, 0);
    store.updateBestMoveAndDurWithGameNo(1, 0, 1, 21, 6.0, 1);
    store.updateBestMoveAndDurWithGameNo(1, 0, 2, 22, 7.0, 1);
    // Leaves 58 bytes: two whole records and 10 bytes of the third, too few to read it.
    fs::resize_file(packFile(1), 2 * 24 + 10);

    restart();
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(1, 0, 0).bestmove, 20);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(1, 0, 1).perfect, 1);
    gameSolve rebuilt = store.getBestMoveAndDurWithGameNo(1, 0, 2);
    EXPECT_EQ(rebuilt.bestmove, 0);
    // The rebuilt record is not just zeros: it carries the level number of its slot, and the file
    // is back to its full length.
    EXPECT_EQ(rebuilt.level_no, 2);
    EXPECT_EQ(fs::file_size(packFile(1)), packBytes(1));
    EXPECT_EQ(store.getSolveCntWithGameNo(1), 2);
}

TEST_F(ProgressStore, GarbageRecordsNeverCrashAndAreRebuiltEmpty) {
    // Slot 0 claims to be page 200, slot 1 is right, slot 2 claims slot 1.
    unsigned char bytes[3 * 24] = {};
    // Byte 0 of a record is its page, byte 1 its level and byte 2 its moves. With a stride of 24,
    // slot 1 starts at byte 24 and slot 2 at byte 48.
    bytes[0] = 200;
    bytes[2] = 9;
    bytes[24 + 1] = 1;
    bytes[24 + 2] = 15;
    bytes[48 + 1] = 1;
    bytes[48 + 2] = 99;
    fs::create_directories(sandbox.document());
    // The file holds 3 of the pack's 120 records, so loading also has to fill in the missing tail.
    writeText(packFile(4), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));

    std::vector<gameSolve>& records = store.getBestMoveAndDurWithGameNo(4, nullptr);
    ASSERT_EQ(records.size(), gGameInfo[4].pageCount * 30u);
    EXPECT_EQ(records[0].bestmove, 0);
    EXPECT_EQ(records[1].bestmove, 15);
    EXPECT_EQ(records[2].bestmove, 0);
    EXPECT_EQ(records[2].level_no, 2);
    // Slots 0 and 2 claimed 9 and 99 moves, but a record that names another place does not count
    // as solved.
    EXPECT_EQ(store.getSolveCntWithGameNo(4), 1);
}

TEST_F(ProgressStore, CountsStraightFromTheFileAgreeWithTheLoadedPack) {
    // Pack 4 has 120 slots. The file holds them in order plus one record past
    // the end; slot 2 is a copy of slot 1's record, out of its place.
    const std::size_t slots = gGameInfo[4].pageCount * 30u;
    // One record more than the pack holds. The extra one, at index 120, names page 4, level 0,
    // which is a page past the last.
    std::vector<gameSolve> records(slots + 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].page = static_cast<uint8_t>(i / 30);
        records[i].level_no = static_cast<uint8_t>(i % 30);
    }
    records[1].bestmove = 15;
    records[1].perfect = 1;
    // The copy says level 1 while it lies in slot 2. Counting it would give 2 solved levels where
    // the loaded pack shows 1.
    records[2] = records[1];
    records[slots].bestmove = 40;
    records[slots].perfect = 1;
    std::string bytes(records.size() * 24, '\0');
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Encoded one by one at a stride of 24 bytes, because the file layout is fixed by the
        // encoder and not by how the struct lies in memory.
        encodeGameSolve(records[i], reinterpret_cast<unsigned char*>(bytes.data()) + i * 24);
    }
    fs::create_directories(sandbox.document());
    writeText(packFile(4), bytes);

    int clear = -1;
    int perfect = -1;
    // Asked before any call that hands out the loaded records, and once more at the end: the
    // answer must be the same both times.
    EXPECT_EQ(store.getSolveCntWithGameNo(4), 1);
    store.getTotalClearPerfectCnt(clear, perfect);
    EXPECT_EQ(clear, 1);
    EXPECT_EQ(perfect, 1);
    store.getClearAndPerfectCntWithGameNo(4, clear, perfect);
    EXPECT_EQ(clear, 1);
    EXPECT_EQ(perfect, 1);
    EXPECT_EQ(store.getSolveCntWithGameNo(4), 1);
}

TEST_F(ProgressStore, PerfectMarkNeverFallsBackAndIsNewExactlyOnce) {
    struct Step {
        int perfect;
        bool firstPerfect;
        int stored;
    } steps[] = {{0, false, 0}, {1, true, 1}, {1, false, 1}, {0, false, 1}};
    for (const Step& s : steps) {
        EXPECT_EQ(store.updateBestMoveAndDurWithGameNo(5, 2, 7, 30, 9.0, s.perfect), s.firstPerfect);
        EXPECT_EQ(store.getBestMoveAndDurWithGameNo(5, 2, 7).perfect, s.stored);
    }
    restart();
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(5, 2, 7).perfect, 1);
}

TEST_F(ProgressStore, PerfectIsZeroOrOneAndBadTimesAreNoTime) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Perfect is cut to 0 or 1 by its sign: 5 becomes 1 and -3 becomes 0. A time that is negative,
    // infinite or not a number is stored as 0.0, which stands for no time.
    const struct {
        int perfect;
        double dur;
        uint8_t storedPerfect;
        double storedDur;
    } cases[] = {
        {5, 12.0, 1, 12.0}, {-3, nan, 0, 0.0}, {0, inf, 0, 0.0}, {1, -inf, 1, 0.0}, {0, -4.5, 0, 0.0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets its own level, so an earlier result cannot hide what this one stores.
        const int level = static_cast<int>(i);
        store.updateBestMoveAndDurWithGameNo(2, 0, level, 30, cases[i].dur, cases[i].perfect);
        restart();
        // Reads the file directly, since the store's own getters also correct bad values and would
        // hide a bad byte on the disk.
        const std::vector<gameSolve> onDisk = readGameSolveFile(packFile(2));
        EXPECT_EQ(onDisk[i].perfect, cases[i].storedPerfect) << i;
        EXPECT_EQ(onDisk[i].dur, cases[i].storedDur) << i;
    }

    // The old-store import stores its records through the same rule.
    gameSolve imported;
    imported.page = 1;
    imported.level_no = 2;
    imported.bestmove = 40;
    imported.perfect = 9;
    imported.dur = nan;
    // This overload takes a whole record and returns whether it was stored. The one with separate
    // values returns whether the perfect is new.
    ASSERT_TRUE(store.updateBestMoveAndDurWithGameNo(2, imported));
    const std::vector<gameSolve> onDisk = readGameSolveFile(packFile(2));
    // Page 1, level 2 is slot 1 * 30 + 2 = 32.
    EXPECT_EQ(onDisk[32].perfect, 1);
    EXPECT_EQ(onDisk[32].dur, 0.0);
}

TEST_F(ProgressStore, StoredPerfectAndTimeOutOfRangeReadAsZeroOrOneAndNoTime) {
    store.loadGameSolve(4);
    std::vector<gameSolve> records = readGameSolveFile(packFile(4));
    records[0].bestmove = 10;
    records[0].perfect = 200;
    records[0].dur = std::numeric_limits<double>::quiet_NaN();
    records[1].bestmove = 11;
    records[1].dur = -7.0;
    // Writes two slots from slot 0 on without going through the store, whose update would have
    // corrected these values before they reached the file.
    ASSERT_TRUE(writeGameSolveSlots(packFile(4), 0, records.data(), 2));
    restart();
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(4, 0, 0).perfect, 1);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(4, 0, 0).dur, 0.0);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(4, 0, 1).dur, 0.0);
    // A perfect read as 1 is no new perfect.
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(4, 0, 0, 10, 3.0, 1));
}

TEST_F(ProgressStore, MoveCountAboveTheByteIsKeptAsSolved) {
    // Moves are kept in one byte where 0 means unsolved. Cut to a byte, 256 would become 0 and the
    // level would look unsolved; 1000 would become 232. Both stop at 255 instead.
    store.updateBestMoveAndDurWithGameNo(0, 3, 0, 256, 40.0, 0);
    store.updateBestMoveAndDurWithGameNo(0, 3, 1, 1000, 41.0, 0);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(0, 3, 0).bestmove, 255);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(0, 3, 1).bestmove, 255);
    EXPECT_EQ(store.getSolveCntWithGameNo(0), 2);
}

TEST_F(ProgressStore, ScoreTimeCountsAnHourPerLevelWithoutTime) {
    // Pack 0 has 4 pages of 30 levels, each counted as 3600 seconds while it has no time: 432000
    // in all.
    const double empty = 4 * 30 * 3600.0;
    EXPECT_DOUBLE_EQ(store.getScoreTimeWithGameNo(0), empty);
    store.updateBestMoveAndDurWithGameNo(0, 0, 3, 17, 12.5, 0);
    // One level now counts 12.5 seconds and not 3600, which takes 3587.5 off the total.
    EXPECT_DOUBLE_EQ(store.getScoreTimeWithGameNo(0), empty - 3587.5);
    // Solved without a usable time: still an hour.
    store.updateBestMoveAndDurWithGameNo(0, 0, 4, 17, 0.0, 0);
    EXPECT_DOUBLE_EQ(store.getScoreTimeWithGameNo(0), empty - 3587.5);
    // Imported or damaged times never cost more than the hour, so the score
    // stays finite and fits the leaderboard's milliseconds.
    const double odd[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                          1e300, -4.0};
    // These go to levels 0 to 3 of page 1, clear of the two levels used above, so the expected
    // total stays the same.
    for (int i = 0; i < 4; ++i) {
        gameSolve record;
        record.page = 1;
        record.level_no = static_cast<uint8_t>(i);
        record.bestmove = 30;
        record.dur = odd[i];
        store.updateBestMoveAndDurWithGameNo(0, record);
    }
    EXPECT_DOUBLE_EQ(store.getScoreTimeWithGameNo(0), empty - 3587.5);
}

TEST_F(ProgressStore, TimeAttackBestIsInsertedThenUpdated) {
    EXPECT_EQ(store.getBestTimeAttackGameNo(2), 0);
    store.updateBestTimeAttackWithGameNo(2, 7);
    EXPECT_EQ(store.getBestTimeAttackGameNo(2), 7);
    store.updateBestTimeAttackWithGameNo(2, 9);
    EXPECT_EQ(store.getBestTimeAttackGameNo(2), 9);
    // A pack without a row reads as 0, and the writes for pack 2 did not spill over to it.
    EXPECT_EQ(store.getBestTimeAttackGameNo(3), 0);

    restart();
    EXPECT_EQ(store.getBestTimeAttackGameNo(2), 9);
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(sandbox.document("new_userdata.bin").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select count(*) from U_TIME_BEST", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // One row after two writes: the second replaced the first. The getter alone could not show a
    // leftover duplicate.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(ProgressStore, IntegersOfTheDatabaseAreReadWithAllTheirBits) {
    // Creates the rows that the plain update statements below need to hit.
    ASSERT_TRUE(store.updateBestTimeAttackWithGameNo(0, 1));
    ASSERT_TRUE(store.updateAchievementCntWithAcId("acm.clear", 1));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(sandbox.document("new_userdata.bin").c_str(), &db), SQLITE_OK);
    // Cut to their low 32 bits these would read as -1, 5 and 0.
    ASSERT_EQ(sqlite3_exec(db,
                           "update U_TIME_BEST set best = 9223372036854775807 where game_no = 0;"
                           "insert into U_TIME_BEST(game_no, best) values(1, 4294967301);"
                           "insert into U_TIME_BEST(game_no, best) values(2, -9223372036854775808);"
                           "update U_ACHIEVEMENT set cnt = 4294967296",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    restart();
    const int kMax = std::numeric_limits<int>::max();
    // Values outside the range of int stop at its nearest end. 4294967301 is 2^32 + 5, so it reads
    // as the largest int and not as 5, and the negative extreme reads as the smallest int.
    EXPECT_EQ(store.getBestTimeAttackGameNo(0), kMax);
    EXPECT_EQ(store.getBestTimeAttackGameNo(1), kMax);
    EXPECT_EQ(store.getBestTimeAttackGameNo(2), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getAchievementCntWithAcId("acm.clear"), kMax);
}

TEST_F(ProgressStore, HugeSparsePackFileIsReadOnlyAsFarAsTheLargestPack) {
    ASSERT_TRUE(store.updateBestMoveAndDurWithGameNo(0, 0, 0, 15, 12.5, 1));
    // 300 MB that take no room on the disk; read whole, they took over a
    // gigabyte of memory.
    fs::resize_file(packFile(0), 300u << 20);
    const std::vector<gameSolve> records = readGameSolveFile(packFile(0));
    // The reader stops at the size of the largest possible pack, whatever the length of the file.
    EXPECT_EQ(records.size(), static_cast<std::size_t>(kMaxPages * kLevelsPerPage));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].bestmove, 15);
    restart();
    // The hole in the file reads as zeros. Those records have no moves, so they add nothing to the
    // count.
    EXPECT_EQ(store.getSolveCntWithGameNo(0), 1);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(0, 0, 0).bestmove, 15);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(0, 0, 0).perfect, 1);
}

TEST_F(ProgressStore, CounterIdsAreDataNeverSql) {
    // Pasted into a statement, the quote would end the string and the rest would empty the table
    // of time attack bests. The best of 4 set below shows that it did not run.
    const std::string hostile = "x'; delete from U_TIME_BEST; --";
    store.updateBestTimeAttackWithGameNo(0, 4);
    store.updateAchievementCntWithAcId(hostile, 3);
    store.updateAchievementCntWithAcId("it's", 5);
    // The second write must find the row of the first by the same quoted id, and so leave 6.
    store.updateAchievementCntWithAcId("it's", 6);
    EXPECT_EQ(store.getAchievementCntWithAcId(hostile), 3);
    EXPECT_EQ(store.getAchievementCntWithAcId("it's"), 6);
    EXPECT_EQ(store.getAchievementCntWithAcId("x"), 0);
    EXPECT_EQ(store.getBestTimeAttackGameNo(0), 4);
}

TEST_F(ProgressStore, TotalsAddUpEveryPackFile) {
    store.updateBestMoveAndDurWithGameNo(0, 0, 0, 16, 3.0, 1);
    store.updateBestMoveAndDurWithGameNo(0, 1, 0, 30, 3.0, 0);
    // Pack 14 is the last one, so a total that stops a pack early would miss it.
    store.updateBestMoveAndDurWithGameNo(14, 0, 5, 70, 3.0, 1);
    int clear = -1;
    int perfect = -1;
    store.getTotalClearPerfectCnt(clear, perfect);
    EXPECT_EQ(clear, 3);
    EXPECT_EQ(perfect, 2);
    // Pack 0 alone has two of the three clears and one of the two perfects.
    store.getClearAndPerfectCntWithGameNo(0, clear, perfect);
    EXPECT_EQ(clear, 2);
    EXPECT_EQ(perfect, 1);
}

TEST_F(ProgressStore, ResetErasesResultsButKeepsHintsAndStars) {
    privateInfo* state = privateInfo::sharedInfo();
    state->hintCount = 7;
    state->starCount = 3;
    state->updatePageNoWithGameNo(2, 4, true);
    store.updateBestMoveAndDurWithGameNo(2, 1, 1, 25, 8.0, 1);
    store.updateBestTimeAttackWithGameNo(1, 12);
    store.updateAchievementCntWithAcId("acm", 2);

    store.resetUserDB();
    // Goes through every pack, including those without a file, which must count as 0 too.
    for (int pack = 0; pack < kPackCount; ++pack) {
        EXPECT_EQ(store.getSolveCntWithGameNo(pack), 0) << pack;
    }
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(2, 1, 1).bestmove, 0);
    EXPECT_EQ(store.getBestTimeAttackGameNo(1), 0);
    EXPECT_EQ(store.getAchievementCntWithAcId("acm"), 0);

    // A new object loads from the disk, so this shows what was saved and not what the shared
    // object holds. The remembered pages are gone; hints and stars remain.
    privateInfo reread;
    EXPECT_EQ(reread.hintCount, 7);
    EXPECT_EQ(reread.starCount, 3);
    EXPECT_EQ(reread.pageNoOfGame, "");
}

TEST_F(ProgressStore, PositionsOutsideThePackAreRefused) {
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(4, 4, 0, 10, 1.0, 1));  // pack 4 has 4 pages
    // Levels run from 0 to 29. Unchecked, level 30 of page 0 would land in slot 30, which belongs
    // to page 1, level 0.
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(0, 0, 30, 10, 1.0, 1));
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(4, 4, 0).bestmove, 0);
    // Pack numbers end at 14. A number outside the range gives an empty list or a count of 0.
    EXPECT_TRUE(store.getBestMoveAndDurWithGameNo(15, nullptr).empty());
    EXPECT_EQ(store.getSolveCntWithGameNo(-1), 0);
    EXPECT_EQ(store.getSolveCntWithGameNo(4), 0);
}

}  // namespace

TEST_F(ProgressStore, UnwritablePackFileNeverAwardsAFirstPerfectTwice) {
    // A directory where the pack file belongs cannot be opened for writing,
    // whoever runs the tests (permissions do not stop root).
    fs::create_directories(packFile(6));
    // The second round stands for a restart. If the failed write had returned true, the same
    // perfect would be awarded at each start.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        restart();
        EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(6, 0, 3, 16, 8.0, 1));
        EXPECT_TRUE(store.lastSaveFailed());
        // The session still shows the result it could not store.
        EXPECT_EQ(store.getBestMoveAndDurWithGameNo(6, 0, 3).perfect, 1);
    }
    // Once the file can be written, the perfect is new exactly once, and
    // stays stored across a restart.
    fs::remove_all(packFile(6));
    restart();
    // Nothing of the failed attempts reached the disk, so this perfect counts as the first.
    EXPECT_TRUE(store.updateBestMoveAndDurWithGameNo(6, 0, 3, 16, 8.0, 1));
    EXPECT_FALSE(store.lastSaveFailed());
    restart();
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(6, 0, 3, 16, 7.0, 1));
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(6, 0, 3).perfect, 1);

    gameSolve record = store.getBestMoveAndDurWithGameNo(6, 0, 4);
    // With a whole record the result means stored or not: true while the file can be written,
    // false once a directory takes its place again.
    EXPECT_TRUE(store.updateBestMoveAndDurWithGameNo(6, record));
    fs::remove(packFile(6));
    fs::create_directories(packFile(6));
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(6, record));
}

// The star of a first perfect is owed by the record from the moment the
// perfect is stored, and paid into the player state.
class OwedStar : public ProgressStore {
  protected:
    // The shared player state lives as long as the process, so it is replaced by one loaded from
    // this test's sandbox. That has to come after the base setup, which forgets the old id.
    void SetUp() override {
        ProgressStore::SetUp();
        *privateInfo::sharedInfo() = privateInfo();
    }
    // Loads a new player state from the disk, so a star that was counted in memory but not saved
    // does not show.
    static int64_t savedStars() { return privateInfo().starCount; }
};

TEST_F(OwedStar, FirstPerfectOwesItsStarUntilItIsPaidOnce) {
    const int64_t stars = savedStars();
    ASSERT_TRUE(store.updateBestMoveAndDurWithGameNo(3, 1, 4, 12, 6.0, 1));
    restart();
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(3, 1, 4).star_given, kStarOwed) << "written with the perfect";
    // Returns true when a star was paid by this call. The record's mark moves from owed to given,
    // which is why the second call below returns false.
    EXPECT_TRUE(store.giveOwedStar(3, 1, 4));
    EXPECT_EQ(savedStars(), stars + 1);
    EXPECT_FALSE(store.giveOwedStar(3, 1, 4)) << "paid once";
    // A better time later keeps the mark: nothing is owed again.
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(3, 1, 4, 12, 5.0, 1));
    restart();
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(3, 1, 4).star_given, kStarGiven);
    // Looks through the packs for stars still owed and returns how many it paid.
    EXPECT_EQ(store.giveOwedStars(), 0);
    EXPECT_EQ(savedStars(), stars + 1);
}

TEST_F(OwedStar, PerfectThatEarnsNoStarOwesNone) {
    const int64_t stars = savedStars();
    // The last argument says that this perfect earns no star. It is still a new perfect, so the
    // call returns true, but no debt is written into the record.
    EXPECT_TRUE(store.updateBestMoveAndDurWithGameNo(2, 5, 29, 20, 9.0, 1, false));
    EXPECT_FALSE(store.giveOwedStar(2, 5, 29));
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(2, 0, 0, 20, 9.0, 0));
    EXPECT_FALSE(store.giveOwedStar(2, 0, 0)) << "not perfect";
    restart();
    EXPECT_EQ(store.giveOwedStars(), 0);
    EXPECT_EQ(savedStars(), stars);
}

TEST_F(OwedStar, StarMissedBetweenTheTwoWritesIsPaidAtTheNextStart) {
    const int64_t stars = savedStars();
    // A kill between the record's write and the player state's.
    getInstalledUID();
    // The child inherits the id fetched just before, so both processes use the same key. What the
    // child changes in memory stays there; the parent learns of the result from the pack file.
    const pid_t child = ::fork();
    if (child == 0) {
        store.updateBestMoveAndDurWithGameNo(0, 0, 5, 9, 3.0, 1);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A crashed child would leave no owed star, and the count of 2 further down would then fail
    // for a misleading reason.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // A player state write that fails: a directory holds the file's place.
    restart();
    ASSERT_TRUE(store.updateBestMoveAndDurWithGameNo(1, 0, 2, 9, 3.0, 1));
    // Creating a child directory turns the path of the state file into a directory that is not
    // empty, so saving the player state fails.
    fs::create_directories(privateInfo::filePath() + "/taken");
    // The debt stays in the record when the state cannot be saved. Marking it as given first would
    // lose the star.
    EXPECT_FALSE(store.giveOwedStar(1, 0, 2));
    EXPECT_EQ(privateInfo::sharedInfo()->starCount, stars) << "not counted before it is saved";
    fs::remove_all(privateInfo::filePath());

    restart();
    *privateInfo::sharedInfo() = privateInfo();
    // One star from the child process and one from the failed payment, found again through the
    // marks in the records of packs 0 and 1.
    EXPECT_EQ(store.giveOwedStars(), 2);
    EXPECT_EQ(savedStars(), stars + 2);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(0, 0, 5).star_given, kStarGiven);
    EXPECT_EQ(store.getBestMoveAndDurWithGameNo(1, 0, 2).star_given, kStarGiven);
    // Solving them perfectly again gives nothing more, now or at a start.
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(0, 0, 5, 9, 2.0, 1));
    restart();
    EXPECT_EQ(store.giveOwedStars(), 0);
    EXPECT_EQ(savedStars(), stars + 2);
}

namespace {
// At namespace scope so that the hook, a lambda without captures, can reach it.
int gAnnounced = 0;
}  // namespace

// The browser copies the data folder out when a write is announced; a write
// of any store that is not announced can be lost with a closing tab.
TEST_F(ProgressStore, EveryCompletedWriteOfTheFilesIsAnnounced) {
    *privateInfo::sharedInfo() = privateInfo();
    // The cases run in this order on one store and build on each other: the first creates the file
    // of pack 7, and the perfect owes the star that the next case pays. Each write returns whether
    // it went as expected, so the better time negates a result that is true just for new perfects.
    struct Case {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"a new pack's empty records",
         [&] { return store.getBestMoveAndDurWithGameNo(7, 0, 0).bestmove == 0; }},
        {"a better time, not perfect",
         [&] { return !store.updateBestMoveAndDurWithGameNo(7, 0, 1, 40, 9.0, 0); }},
        {"a first perfect", [&] { return store.updateBestMoveAndDurWithGameNo(7, 0, 2, 12, 4.0, 1); }},
        {"its star", [&] { return store.giveOwedStar(7, 0, 2); }},
        {"the player state", [] { return privateInfo::sharedInfo()->save(); }},
        {"the settings",
         [] {
             TavrixUserDefaultManager::setBoolForKey("sound.bgm", false);
             return TavrixUserDefaultManager::flush();
         }},
        {"a reset of the results", [&] { return store.resetUserDB(); }},
    };
    qz::setStoreWrittenHook([] { ++gAnnounced; });
    for (const Case& c : cases) {
        gAnnounced = 0;
        EXPECT_TRUE(c.write()) << c.what;
        // At least one and not exactly one, as a single action may write several files.
        EXPECT_GE(gAnnounced, 1) << c.what;
    }
    // A write that failed announces nothing.
    restart();
    // A directory in place of the pack file makes the write fail.
    fs::create_directories(packFile(8));
    gAnnounced = 0;
    store.updateBestMoveAndDurWithGameNo(8, 0, 0, 10, 3.0, 0);
    EXPECT_TRUE(store.lastSaveFailed());
    EXPECT_EQ(gAnnounced, 0);
    // The hook is shared by the whole process and would otherwise keep counting during later
    // tests.
    qz::setStoreWrittenHook(nullptr);
}

TEST_F(ProgressStore, DamagedPackFileIsKeptAsideAndWhatItsRecordsSayIsKept) {
    struct Result {
        int page, level, moves;
        double time;
        int perfect;
    };
    const std::vector<Result> results = {{0, 0, 12, 3.5, 1}, {0, 3, 14, 4.0, 0},  {0, 7, 16, 5.25, 1},
                                         {1, 1, 18, 6.0, 0}, {1, 10, 20, 7.5, 1}, {1, 29, 22, 8.0, 0}};
    // Lies beyond the six results, so no index ever equals it.
    constexpr std::size_t kNone = 99;
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
        std::size_t lost;  // index into results of a record that cannot be read again, or none
    } cases[] = {
        {"a byte lost at the start", [](std::string b) { return b.substr(1); }, 0},
        {"a byte more at the start", [](std::string b) { return "x" + b; }, kNone},
        {"one record overwritten",
         [](std::string b) { return b.replace(3 * 24, 24, std::string(24, '\xff')); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the copy set aside by the previous case, which would confuse the checks on
        // its name and content.
        fs::remove_all(sandbox.document());
        restart();
        for (const Result& r : results) {
            store.updateBestMoveAndDurWithGameNo(1, r.page, r.level, r.moves, r.time, r.perfect);
        }
        const std::string damaged = c.damage(readText(packFile(1)));
        writeText(packFile(1), damaged);

        restart();
        // Loading is what notices the damage, sets the file aside and searches the shifted bytes
        // for records.
        std::vector<gameSolve>& records = store.getBestMoveAndDurWithGameNo(1, nullptr);
        ASSERT_EQ(records.size(), packBytes(1) / 24);
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Result& r = results[i];
            // The recovered record must be back in its own slot: page 1, level 10 is slot 40,
            // wherever its bytes lay in the damaged file.
            const gameSolve& got = records[r.page * 30 + r.level];
            if (i == c.lost) {
                EXPECT_EQ(got.bestmove, 0) << i;
                continue;
            }
            EXPECT_EQ(got.bestmove, r.moves) << i;
            EXPECT_DOUBLE_EQ(got.dur, r.time) << i;
            EXPECT_EQ(got.perfect, r.perfect) << i;
        }
        int solved = 0;
        for (const gameSolve& g : records) solved += g.bestmove != 0 ? 1 : 0;
        // 5 where a record was lost, otherwise 6. Comparing the whole pack's count catches records
        // invented from bytes read at the wrong offset.
        const int kept = static_cast<int>(results.size()) - (c.lost == kNone ? 0 : 1);
        EXPECT_EQ(solved, kept) << "nothing made up";
        EXPECT_EQ(readText(packFile(1) + ".unreadable"), damaged) << "the damaged file is kept as it was";
        EXPECT_EQ(fs::file_size(packFile(1)), packBytes(1));
        // Written anew: the next start reads it as it is.
        restart();
        EXPECT_EQ(store.getSolveCntWithGameNo(1), kept);
        store.loadGameSolve(1);
        // A second copy would mean that the rewritten file was taken for damaged again.
        EXPECT_FALSE(fs::exists(packFile(1) + ".unreadable.1"));
    }
}
