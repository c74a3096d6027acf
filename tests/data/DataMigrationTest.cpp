/*
 * Checks that the settings, solved levels and page positions in an earlier version's files reach
 * the new stores. The work has two steps: migrateSettings() carries the counts and flags and
 * returns whether there was anything to carry, then a dbMigration worker copies the solved levels
 * pack by pack and reports its rate through a callback. Tests write old files into a temporary
 * folder, run one or both steps, and mostly judge the result through newly built stores, which
 * read the disk. The shared managers outlive a single test, so the fixture resets them around each
 * one.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "CommonSrc3/_common/appCustomizeInfo.h"
#include "data/PlayerCrypto.h"
#include "data/dbMigration.h"
#include "data/newUserDatabaseManager.h"
#include "data/oldCCUserDefault.h"
#include "data/privateInfo.h"
#include "data/userDatabaseManager.h"
#include "game/catalog/GameInfo.h"
#include "tests/fixtures/LegacyFiles.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

namespace fs = std::filesystem;
using qz::testing::describeDirectory;
using qz::testing::LegacyPage;
using qz::testing::LegacySettings;
using qz::testing::LegacySolve;
using qz::testing::PlatformSandbox;
using qz::testing::TempDir;
using qz::testing::writeLegacyDatabase;
using qz::testing::writeLegacySettingsFile;

class DataMigration : public ::testing::Test {
  protected:
    void SetUp() override {
        forgetInstalledUID();
        oldCCUserDefault::setLegacyDirectory(legacy.path());
        // The shared stores of the game, on this test's empty data folder.
        newUserDatabaseManager::sharedManager()->init();
        *privateInfo::sharedInfo() = privateInfo();
        // Runs after setLegacyDirectory(), so that the shared old-database manager starts on this
        // test's folder and not on the previous one's.
        userDatabaseManager::sharedManager()->init();
    }
    void TearDown() override {
        // The directory is changed before init(), because the shared manager outlives the test
        // while the temporary folder does not.
        oldCCUserDefault::setLegacyDirectory("");
        userDatabaseManager::sharedManager()->init();
        forgetInstalledUID();
    }
    // The earlier version's files, as it left them.
    void oldFiles(const LegacySettings& settings, const std::vector<LegacySolve>& solves,
                  const std::vector<LegacyPage>& pages = {}) {
        ASSERT_TRUE(writeLegacySettingsFile(legacy.path(), settings));
        ASSERT_TRUE(writeLegacyDatabase(legacy.path(), solves, pages));
        // SetUp() initialised the manager while the folder was still empty; it has to start again
        // now that the database is there.
        userDatabaseManager::sharedManager()->init();
    }
    // A whole first run: the settings on this thread, the progress after.
    void migrate() {
        ASSERT_TRUE(dbMigration::migrateSettings());
        dbMigration worker;
        // Called directly and not through start(), so the copying runs on this thread and isDone()
        // can be checked right after it.
        worker.RunThread();
        EXPECT_TRUE(worker.isDone());
    }
    // What the next start reads from disk.
    static gameSolve stored(int pack, int page, int level) {
        // A separate store instead of the shared one, so that a value held only in memory cannot
        // pass for a saved one.
        newUserDatabaseManager store;
        store.init();
        return store.getBestMoveAndDurWithGameNo(pack, page, level);
    }

    PlatformSandbox sandbox;
    TempDir legacy;
};

LegacySettings withCounts(long long hints, long long stars) {
    LegacySettings s;
    s.hints = hints;
    s.stars = stars;
    return s;
}

}  // namespace

TEST_F(DataMigration, SettingsReplaceTheNewInstallationsDefaults) {
    LegacySettings settings = withCounts(3, 17);
    settings.howToShown = true;
    oldFiles(settings, {});
    ASSERT_TRUE(dbMigration::migrateSettings());
    const privateInfo next;  // read back from its file
    EXPECT_EQ(next.hintCount, 3);
    EXPECT_EQ(next.starCount, 17);
    EXPECT_TRUE(next.howToShown);
    EXPECT_FALSE(next.reviewDone);
}

TEST_F(DataMigration, SettingsCasesOfTheEarlierVersion) {
    struct Case {
        const char* what;
        qz::testing::LegacyValues values;
        int64_t hints, stars;
        bool review;
    };
    const std::string address = LegacySettings{}.address;
    // Encrypted under a key other than the device address, so it has the right form but cannot be
    // read with this file's address.
    const std::string other = qz::testing::legacyEncrypt("31", "another device");
    // A missing star entry falls back to the perfect levels written in the loop, two of them, so
    // the first and third cases expect 2. The second case has a star entry that cannot be read: it
    // expects 0, not the fallback. Hints have no fallback, and a missing count gives 0.
    const Case cases[] = {
        // Stars then come from the perfectly solved levels, one each.
        {"no counts kept", {{"save.useraddress", address}, {"_game.review.chk", "1"}}, 0, 2, true},
        {"values that do not decrypt",
         {{"save.useraddress", address}, {"save.tag.01", other}, {"save.tag.02", "zz-not-hex"}},
         0,
         0,
         false},
        {"a count past the state's range",
         {{"save.useraddress", address},
          {"save.tag.01", qz::testing::legacyEncrypt("99999999999999", address)}},
         privateInfo::kMaxCount,
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *privateInfo::sharedInfo() = privateInfo();
        oldCCUserDefault::setLegacyDirectory(legacy.path());
        ASSERT_TRUE(writeLegacySettingsFile(legacy.path(), c.values));
        // The fields are pack, page, level, moves, duration and perfect: the second entry is pack
        // 1, page 0, level 4, solved perfectly in 9 moves.
        ASSERT_TRUE(writeLegacyDatabase(legacy.path(), {{0, 0, 0, 9, 3.0, 1}, {1, 0, 4, 9, 3.0, 1}}, {}));
        userDatabaseManager::sharedManager()->init();
        ASSERT_TRUE(dbMigration::migrateSettings());
        const privateInfo next;
        EXPECT_EQ(next.hintCount, c.hints) << "an upgrading player's count replaces the 10 of a new one";
        EXPECT_EQ(next.starCount, c.stars);
        EXPECT_EQ(next.reviewDone, c.review);
    }
}

TEST_F(DataMigration, NothingToCarryOverLeavesTheDefaults) {
    // No settings file at all, then one without a device address.
    EXPECT_FALSE(dbMigration::migrateSettings());
    LegacySettings noAddress = withCounts(2, 5);
    // The address is the key to the encrypted counts. Without it the settings count as nothing to
    // carry, even though the database beside them holds a solved level.
    noAddress.address = "";
    oldFiles(noAddress, {{0, 0, 0, 9, 3.0, 1}});
    EXPECT_FALSE(dbMigration::migrateSettings());
    EXPECT_FALSE(fs::exists(privateInfo::filePath())) << "nothing was saved";
    EXPECT_EQ(privateInfo::sharedInfo()->hintCount, privateInfo::kDefaultHintCount);
}

TEST_F(DataMigration, ProgressArrivesInTheNewStore) {
    oldFiles(withCounts(1, 1), {{2, 0, 0, 17, 12.75, 1}, {2, 1, 29, 44, 61.0, 0}, {7, 3, 5, 300, 9.5, 0}},
             {{2, 1}, {9, 3}});
    migrate();
    const gameSolve perfect = stored(2, 0, 0);
    EXPECT_EQ(perfect.bestmove, 17);
    EXPECT_EQ(perfect.dur, 12.75);
    EXPECT_EQ(perfect.perfect, 1);
    EXPECT_EQ(perfect.star_given, 1);
    const gameSolve plain = stored(2, 1, 29);
    EXPECT_EQ(plain.bestmove, 44);
    EXPECT_EQ(plain.perfect, 0);
    EXPECT_EQ(plain.star_given, 0);
    // The neighbour of a carried level, in the same pack and page, must still read as unsolved.
    EXPECT_EQ(stored(2, 0, 1).bestmove, 0);
    EXPECT_EQ(stored(7, 3, 5).bestmove, 255) << "a count past the record's byte still reads as solved";
    // A pack without a solved legacy level is left as it is: no file.
    EXPECT_FALSE(fs::exists(newUserDatabaseManager::packFilePath(5)));

    const privateInfo next;
    EXPECT_EQ(next.getPageNoWithGameNo(2), 1);
    // Pack 9 has a page but no solved level, so pages are carried independently of the levels.
    EXPECT_EQ(next.getPageNoWithGameNo(9), 3);
    EXPECT_EQ(next.pageNoOfGame.size(), 30u);

    // Solving the carried-over perfect level perfectly again is no first perfect.
    newUserDatabaseManager store;
    store.init();
    // 15 moves and 10.0 beat the carried 17 and 12.75, so this is a better result. It still
    // returns false, because star_given came over with the level and its star must not be earned
    // twice.
    EXPECT_FALSE(store.updateBestMoveAndDurWithGameNo(2, 0, 0, 15, 10.0, 1));
}

TEST_F(DataMigration, StarsWithoutAKeptCountAreThePerfectLevels) {
    LegacySettings settings;
    settings.hints = 6;
    // Three of the four solved levels are perfect, spread over packs 0, 3 and 14; the plain one in
    // pack 0 must not count.
    oldFiles(settings,
             {{0, 0, 0, 9, 3.0, 1}, {0, 0, 1, 9, 3.0, 0}, {3, 2, 2, 9, 3.0, 1}, {14, 3, 29, 9, 3.0, 1}});
    migrate();
    EXPECT_EQ(privateInfo().starCount, 3);
}

TEST_F(DataMigration, MissingDatabaseGivesEmptyPacksAndPageZero) {
    ASSERT_TRUE(writeLegacySettingsFile(legacy.path(), withCounts(4, 2)));
    userDatabaseManager::sharedManager()->init();
    const std::string before = describeDirectory(legacy.path());
    migrate();
    const privateInfo next;
    EXPECT_EQ(next.hintCount, 4);
    for (int pack = 0; pack < kPackCount; ++pack) {
        EXPECT_EQ(next.getPageNoWithGameNo(pack), 0);
        EXPECT_FALSE(fs::exists(newUserDatabaseManager::packFilePath(pack))) << pack;
    }
    EXPECT_EQ(describeDirectory(legacy.path()), before) << "the missing database is not made";
}

TEST_F(DataMigration, WorkerReportsEachPackThenFinishesOnItsThread) {
    oldFiles(withCounts(1, 1), {{0, 0, 0, 9, 3.0, 1}, {14, 3, 29, 11, 4.0, 0}});
    ASSERT_TRUE(dbMigration::migrateSettings());
    const std::string before = describeDirectory(legacy.path());
    std::mutex mutex;
    std::vector<float> rates;
    std::thread::id reporter;
    // The callback runs on the worker's thread and writes to locals of this test, hence the mutex.
    // Those locals must stay alive until the last report, which is why the test waits for
    // kFinished as well as isDone().
    std::shared_ptr<const dbMigration> worker = dbMigration::start([&](float rate) {
        std::lock_guard<std::mutex> lock(mutex);
        rates.push_back(rate);
        reporter = std::this_thread::get_id();
    });
    // One deadline serves both waiting loops, so together they cannot take much more than a
    // minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!worker->isDone() && std::chrono::steady_clock::now() < deadline) {
        EXPECT_GE(worker->progress(), 0.0f);
        EXPECT_LE(worker->progress(), 1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(worker->isDone());
    EXPECT_EQ(worker->progress(), 1.0f);
    // The last report may still be on its way out of the callback.
    while (std::chrono::steady_clock::now() < deadline) {
        {
            // The inner block releases the lock before the sleep, so that the callback can get in
            // to add its report.
            std::lock_guard<std::mutex> lock(mutex);
            if (!rates.empty() && rates.back() == dbMigration::kFinished) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> lock(mutex);
    // One report as each of the 15 packs is reached, then kFinished. Pack 3, for example, reports
    // 3 / 15 = 0.2.
    ASSERT_EQ(rates.size(), 16u);
    for (int pack = 0; pack < kPackCount; ++pack) EXPECT_FLOAT_EQ(rates[pack], pack / 15.0f);
    EXPECT_NE(reporter, std::this_thread::get_id());
    EXPECT_EQ(stored(14, 3, 29).bestmove, 11);
    EXPECT_EQ(describeDirectory(legacy.path()), before) << "the old files are only read";
}

TEST_F(DataMigration, InterruptedMigrationIsFinishedByTheNextStart) {
    std::vector<LegacySolve> solves;
    // Each pack gets its own move count, 10 for pack 0 up to 24 for pack 14, so a level stored
    // under the wrong pack would show.
    for (int pack = 0; pack < kPackCount; ++pack) solves.push_back({pack, 0, 2, 10 + pack, 1.5, 0});
    // A perfect level in pack 0 is copied before the interruption and again by the second run,
    // which must leave it the same.
    solves.push_back({0, 1, 4, 7, 2.5, 1});
    oldFiles(withCounts(7, 2), solves, {{1, 2}});
    const std::string before = describeDirectory(legacy.path());
    // The process ends as pack 5 is reached. The id that the state file is
    // encrypted with is made first, so that this process reads it too.
    getInstalledUID();
    const pid_t child = ::fork();
    if (child == 0) {
        dbMigration::migrateSettings();
        dbMigration worker([](float rate) {
            // The rate is reported before the pack is copied, so leaving at 5 / 15 keeps packs 0
            // to 4 and nothing of pack 5. _exit() runs no destructors, so the child does not tear
            // down the fixture it shares with the parent. Status 0 comes only from here; a run
            // that gets to its end exits with 1.
            if (rate >= 5.0f / 15.0f) {
                ::_exit(0);
            }
        });
        worker.RunThread();
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(stored(5, 0, 2).bestmove, 0) << "the child ended before pack 5";
    const gameSolve copied = stored(0, 1, 4);
    EXPECT_EQ(copied.bestmove, 7);

    // The next start runs the first-run work again and finishes it.
    newUserDatabaseManager::sharedManager()->init();
    *privateInfo::sharedInfo() = privateInfo();
    // The child's work is known to this process only through the files. The second run therefore
    // starts over packs 0 to 4 already on disk and has to complete the rest.
    migrate();
    for (int pack = 0; pack < kPackCount; ++pack) {
        EXPECT_EQ(stored(pack, 0, 2).bestmove, 10 + pack) << pack;
    }
    const gameSolve again = stored(0, 1, 4);
    EXPECT_EQ(again.bestmove, copied.bestmove);
    EXPECT_EQ(again.perfect, 1);
    EXPECT_EQ(again.star_given, 1);
    const privateInfo next;
    EXPECT_EQ(next.hintCount, 7);
    // The count is set, not added to: two runs over the same files still give 2.
    EXPECT_EQ(next.starCount, 2);
    EXPECT_EQ(next.getPageNoWithGameNo(1), 2) << "the pages arrive with the finished run";
    EXPECT_EQ(describeDirectory(legacy.path()), before);
}

TEST_F(DataMigration, FirstRunHookStartsTheWorkerOnlyWithSomethingToCarry) {
    int started = 0;
    // The first hook decides by its return value whether the second is called. The second only
    // counts here, so no worker is started.
    appCustomizeInfo::setFirstRunHooks({[] { return dbMigration::migrateSettings(); }, [&] { ++started; }});
    appCustomizeInfo::setFirstChargeItem(0);
    EXPECT_EQ(started, 0);
    // Zero counts are still something to carry: the hook runs, and the player keeps 0 hints
    // instead of the default.
    oldFiles(withCounts(0, 0), {});
    appCustomizeInfo::setFirstChargeItem(0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(privateInfo().hintCount, 0);
    // The second hook refers to a local of this test, so the hooks are cleared before it goes out
    // of scope.
    appCustomizeInfo::setFirstRunHooks({});
}
