/*
 * Plays with the real stores in a sandbox, then has readProgressSnapshot load the same directory
 * and compares its fields, and the text of formatProgressSnapshot, with what was written. Where a
 * test writes through a store first, the store is closed or saved before the reading, so the
 * snapshot works from files. Missing, damaged and out-of-range data must come out as flags or
 * limits, while the reading itself still returns true.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <map>

#include "data/DailyStore.h"
#include "data/PlayerCrypto.h"
#include "data/ProgressSnapshot.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::PlatformSandbox;

// Every entry under `dir` with its size and modification time, to prove that
// reading changed nothing.
std::map<std::string, std::pair<std::uintmax_t, long long>> listing(const std::string& dir) {
    std::map<std::string, std::pair<std::uintmax_t, long long>> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        // Directories count as size 0 but keep their modification time, so a file created and
        // removed again inside one still shows. Times are joined into nanoseconds, since whole
        // seconds would miss a quick rewrite.
        entries[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0,
                                      st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return entries;
}

// The installed id is forgotten on both sides of a test, so that an id made in one sandbox does
// not serve the next one. The sandbox member outlives TearDown.
class ProgressDump : public ::testing::Test {
  protected:
    void SetUp() override { forgetInstalledUID(); }
    void TearDown() override { forgetInstalledUID(); }
    PlatformSandbox sandbox;
};

TEST_F(ProgressDump, ShowsWhatTheStoresHoldWithoutTouchingThem) {
    {
        // The block ends the life of the stores before the listing is taken, so a late write of
        // theirs cannot be mistaken for one of the reader.
        privateInfo state;
        state.hintCount = 4;
        state.starCount = 2;
        state.howToShown = true;
        state.updatePageNoWithGameNo(3, 1, true);
        TavrixUserDefaultManager::setBoolForKey("sound.bgm", false);
        TavrixUserDefaultManager::flush();
        newUserDatabaseManager store;
        store.init();
        store.updateBestMoveAndDurWithGameNo(3, 0, 0, 25, 4.0, 1);
        store.updateBestMoveAndDurWithGameNo(3, 0, 1, 26, 5.0, 0);
        store.updateBestTimeAttackWithGameNo(1, 6);
        store.updateAchievementCntWithAcId("acm.clear", 2);
        qz::daily::DailyStore daily;
        const qz::daily::Day day = *qz::parseDay("2027-01-04");
        // The first clear is of the day itself, the second of a day two earlier but played today.
        // That gives 2 days played, 1 on time, and a best streak of 1.
        daily.recordClear(day, day, {});
        daily.recordClear(day - 2, day, {});
    }
    const std::string dir = sandbox.writable();
    const auto before = listing(dir);

    ProgressSnapshot snapshot;
    std::string error;
    ASSERT_TRUE(readProgressSnapshot(dir, snapshot, error)) << error;
    EXPECT_EQ(listing(dir), before);

    EXPECT_TRUE(snapshot.hasInstallationId);
    ASSERT_TRUE(snapshot.stateReadable);
    EXPECT_EQ(snapshot.hintCount, 4);
    EXPECT_EQ(snapshot.starCount, 2);
    EXPECT_TRUE(snapshot.howToShown);
    EXPECT_EQ(snapshot.settings["sound.bgm"], "0");
    // Asserted, not expected, because the next lines index the packs.
    ASSERT_EQ(snapshot.packs.size(), 15u);
    EXPECT_EQ(snapshot.packs[3].solved, 2);
    EXPECT_EQ(snapshot.packs[3].perfect, 1);
    EXPECT_EQ(snapshot.packs[3].page, 1);
    EXPECT_FALSE(snapshot.packs[0].hasFile);
    EXPECT_EQ(snapshot.timeAttackBests[1], 6);
    EXPECT_EQ(snapshot.achievementCounts["acm.clear"], 2);
    EXPECT_TRUE(snapshot.dailyReadable);
    EXPECT_EQ(snapshot.dailyDaysPlayed, 2);
    EXPECT_EQ(snapshot.dailyOnTime, 1);

    const std::string text = formatProgressSnapshot(snapshot);
    EXPECT_NE(text.find("hints: 4"), std::string::npos) << text;
    EXPECT_NE(text.find("5x5=6"), std::string::npos) << text;
    EXPECT_NE(text.find("daily puzzle: 2 days played (1 on their day), best streak 1, last 2027-01-04"),
              std::string::npos)
        << text;
    // The id is the key to the player's files: the dump only says it is there.
    EXPECT_EQ(text.find(getInstalledUID()), std::string::npos) << text;
}

TEST_F(ProgressDump, ReadsTheIdFromItsCopyWhenTheSettingsFileIsGone) {
    privateInfo state;
    state.hintCount = 6;
    ASSERT_TRUE(state.save());
    // The id must now come from somewhere other than the settings file. A readable state with 6
    // hints proves it is the right id, as the state is encrypted with it.
    fs::remove(sandbox.writable() + qz::UserDefault::kFileName);
    ProgressSnapshot snapshot;
    std::string error;
    ASSERT_TRUE(readProgressSnapshot(sandbox.writable(), snapshot, error)) << error;
    EXPECT_TRUE(snapshot.hasInstallationId);
    ASSERT_TRUE(snapshot.stateReadable);
    EXPECT_EQ(snapshot.hintCount, 6);
}

TEST_F(ProgressDump, ReadsDamagedFilesAsTheGameDoes) {
    {
        privateInfo state;
        state.hintCount = 6;
        ASSERT_TRUE(state.save());
        newUserDatabaseManager store;
        store.init();
        store.updateBestTimeAttackWithGameNo(1, 6);
    }
    // An editor's white space after the cipher text does not stop the game.
    const std::string statePath = privateInfo::filePath();
    qz::testing::writeText(statePath, qz::testing::readText(statePath) + " \t\r\n \n");
    ASSERT_EQ(privateInfo().hintCount, 6);
    // The text lacks the header of an SQLite file, so the database exists but cannot be queried.
    // The two flags below keep these cases apart.
    qz::testing::writeText(sandbox.document(newUserDatabaseManager::kDatabaseName), std::string(8192, 'x'));

    ProgressSnapshot snapshot;
    std::string error;
    ASSERT_TRUE(readProgressSnapshot(sandbox.writable(), snapshot, error)) << error;
    ASSERT_TRUE(snapshot.stateReadable);
    EXPECT_EQ(snapshot.hintCount, 6);
    EXPECT_TRUE(snapshot.hasDatabase);
    EXPECT_FALSE(snapshot.databaseReadable);
    const std::string text = formatProgressSnapshot(snapshot);
    EXPECT_NE(text.find("time attack bests: database unreadable"), std::string::npos) << text;
    // An unreadable database must not be shown as bests of zero, which would look like lost
    // progress.
    EXPECT_EQ(text.find("4x4=0"), std::string::npos) << text;

    // Settings that do not parse hide the id; that is not a missing one.
    qz::testing::writeText(sandbox.writable() + qz::UserDefault::kFileName, "<userDefaultRoot");
    ASSERT_TRUE(readProgressSnapshot(sandbox.writable(), snapshot, error)) << error;
    EXPECT_TRUE(snapshot.settingsUnreadable);
    EXPECT_NE(formatProgressSnapshot(snapshot).find("installation id: unknown, settings file unreadable"),
              std::string::npos);
}

TEST_F(ProgressDump, DatabaseIntegersAreReadAsTheGameReadsThem) {
    {
        newUserDatabaseManager store;
        store.init();
        // Inserts the row that the update below changes; without it the SQL would succeed and
        // touch nothing.
        ASSERT_TRUE(store.updateBestTimeAttackWithGameNo(0, 1));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(sandbox.document(newUserDatabaseManager::kDatabaseName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "update U_TIME_BEST set best = 9223372036854775807", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    ProgressSnapshot snapshot;
    std::string error;
    ASSERT_TRUE(readProgressSnapshot(sandbox.writable(), snapshot, error)) << error;
    newUserDatabaseManager store;
    store.init();
    // The first check ties the reader to the game's own result, the second fixes that result at
    // the largest int. Cut to 32 bits, the stored value would be -1.
    EXPECT_EQ(snapshot.timeAttackBests[0], store.getBestTimeAttackGameNo(0));
    EXPECT_EQ(snapshot.timeAttackBests[0], std::numeric_limits<int>::max());
}

TEST_F(ProgressDump, EmptyDirectoryStaysEmpty) {
    const std::string dir = sandbox.dir().file("empty/");
    fs::create_directories(dir);
    ProgressSnapshot snapshot;
    std::string error;
    ASSERT_TRUE(readProgressSnapshot(dir, snapshot, error));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_FALSE(snapshot.hasInstallationId);
    EXPECT_FALSE(snapshot.hasDatabase);
    EXPECT_EQ(snapshot.packs[0].solved, 0);

    // A missing directory is the failing case, unlike an empty one: it returns false with a
    // message and is not created.
    EXPECT_FALSE(readProgressSnapshot(sandbox.dir().file("missing"), snapshot, error));
    EXPECT_FALSE(fs::exists(sandbox.dir().file("missing")));
    EXPECT_FALSE(error.empty());
}

}  // namespace
