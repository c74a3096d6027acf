#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

#include "data/DailyStore.h"
#include "data/PlayerCrypto.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

using namespace qz::daily;
using qz::testing::PlatformSandbox;
using qz::testing::readText;
using qz::testing::writeText;

class DailyStoreFile : public ::testing::Test {
  protected:
    void SetUp() override { forgetInstalledUID(); }
    void TearDown() override { forgetInstalledUID(); }
    PlatformSandbox sandbox;
};

DayResult result(int moves, bool perfect = false) {
    DayResult r;
    r.moves = moves;
    r.timeMs = 61500;
    r.perfect = perfect;
    r.hints = 1;
    r.whyUses = 2;
    return r;
}

TEST_F(DailyStoreFile, ClearIsKeptBesideTheOtherStoresAndReadBack) {
    const Day day = *parseDay("2026-12-31");
    {
        DailyStore store;
        ASSERT_TRUE(store.recordClear(day, day, result(17, true)));
        // The first clear of a day is the one kept.
        EXPECT_FALSE(store.recordClear(day, day, result(30)));
        ASSERT_TRUE(store.recordClear(day - 3, day, result(22)));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(sandbox.document(DailyStore::kFileName)));
    // Encrypted like the player state: no date in the clear (a bare "2026"
    // turns up in the cipher text now and then; a dash never does).
    EXPECT_EQ(readText(sandbox.document(DailyStore::kFileName)).find("2026-12-"), std::string::npos);
    DailyStore again;
    ASSERT_EQ(again.daysPlayed(), 2);
    const DayResult* today = again.resultOf(day);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->moves, 17);
    EXPECT_EQ(today->timeMs, 61500);
    EXPECT_TRUE(today->perfect);
    EXPECT_EQ(today->hints, 1);
    EXPECT_EQ(today->whyUses, 2);
    EXPECT_TRUE(today->onTime);
    EXPECT_FALSE(again.resultOf(day - 3)->onTime);
    EXPECT_EQ(again.streak(day), 1);
    EXPECT_EQ(again.bestStreak(), 1);
}

TEST_F(DailyStoreFile, UnreadableFileIsMovedAsideNeverWrittenOver) {
    const std::string file = sandbox.document(DailyStore::kFileName);
    std::filesystem::create_directories(sandbox.document());
    writeText(file, "not a cipher text\n");
    DailyStore store;
    EXPECT_EQ(store.daysPlayed(), 0);
    const Day day = *parseDay("2027-01-02");
    ASSERT_TRUE(store.recordClear(day, day, result(9)));
    EXPECT_EQ(readText(file + ".unreadable"), "not a cipher text\n");
    EXPECT_EQ(DailyStore().daysPlayed(), 1);
}

TEST_F(DailyStoreFile, DamagedRowsAreSkippedAndValuesHeldInRange) {
    DailyStore store;
    ASSERT_TRUE(store.fromJson(
        R"({"D":{"best":-4,"days":[["2026-12-30",-5,99999999999999,7,3,1,1],["2026-02-30",1,1,1,1,1,1],)"
        R"(["2026-12-31","x",1,1,1,1,1],7,["2026-12-29",4,100,0,0,0,0]]}})"));
    EXPECT_EQ(store.daysPlayed(), 2);
    const DayResult* r = store.resultOf(*parseDay("2026-12-30"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->moves, 0);
    EXPECT_LT(r->timeMs, 99999999999999);
    EXPECT_TRUE(r->perfect);
    EXPECT_EQ(store.bestStreak(), 1);
    EXPECT_FALSE(store.fromJson("[1,2"));
    EXPECT_EQ(store.daysPlayed(), 2);
}

// Local midnight, a flight east and west and a clock set back and restored:
// the wall clock and time zone of each step, whether the player clears the
// level of the day the game shows as today, and what is shown afterwards.
TEST_F(DailyStoreFile, RolloverAcrossTimeZonesAndClockChangesNeverDoublesOrLosesADay) {
    struct Step {
        const char* tz;
        const char* utcDate;
        int utcHour;
        bool clear;
        const char* today;
        int streak;
        int played;
    };
    const Step steps[] = {
        {"JST-9", "2026-12-28", 1, true, "2026-12-28", 1, 1},
        {"JST-9", "2026-12-28", 14, false, "2026-12-28", 1, 1},  // 23:00 in Tokyo
        {"JST-9", "2026-12-28", 15, false, "2026-12-29", 1, 1},  // local midnight
        {"JST-9", "2026-12-28", 16, true, "2026-12-29", 2, 2},
        // Flown west: the local date falls back to the 28th, already had.
        {"PST8", "2026-12-29", 5, true, "2026-12-29", 2, 2},
        {"PST8", "2026-12-30", 9, true, "2026-12-30", 3, 3},
        // The clock set back five days: no day handed out twice.
        {"PST8", "2026-12-25", 12, false, "2026-12-30", 3, 3},
        {"PST8", "2026-12-25", 12, true, "2026-12-30", 3, 3},
        // ... and restored.
        {"PST8", "2026-12-31", 20, false, "2026-12-31", 3, 3},
        {"PST8", "2026-12-31", 21, true, "2026-12-31", 4, 4},
        // Flown east past the whole of the 1st: it is the grace day.
        {"JST-9", "2027-01-01", 16, false, "2027-01-02", 4, 4},
        {"JST-9", "2027-01-01", 17, true, "2027-01-02", 5, 5},
        // The 3rd missed too, within a week of the 1st: forgiven instead,
        // the run before the 1st ends.
        {"JST-9", "2027-01-04", 1, false, "2027-01-04", 1, 5},
        {"JST-9", "2027-01-04", 2, true, "2027-01-04", 2, 6},
    };
    const char* old = std::getenv("TZ");
    const std::string kept = old ? old : "";
    DailyStore store;
    int index = 0;
    for (const Step& step : steps) {
        setenv("TZ", step.tz, 1);
        tzset();
        const int64_t now = int64_t{*parseDay(step.utcDate)} * 86400 + step.utcHour * 3600;
        const Day today = store.today(localDayOf(now));
        if (step.clear) {
            store.recordClear(today, today, result(10 + index));
        }
        EXPECT_EQ(formatDay(today), step.today) << "step " << index;
        EXPECT_EQ(store.streak(today), step.streak) << "step " << index;
        EXPECT_EQ(store.daysPlayed(), step.played) << "step " << index;
        ++index;
    }
    // A missed day played late counts as played and leaves the streak.
    const Day today = *parseDay("2027-01-04");
    ASSERT_TRUE(store.recordClear(*parseDay("2027-01-03"), today, result(5)));
    EXPECT_EQ(store.streak(today), 2);
    EXPECT_EQ(store.daysPlayed(), 7);
    EXPECT_EQ(store.bestStreak(), 5);
    // The next start reads the same.
    DailyStore again;
    EXPECT_EQ(again.streak(today), 2);
    EXPECT_EQ(again.bestStreak(), 5);
    if (old) {
        setenv("TZ", kept.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// Records a clear for one new day after another until killed; a byte on
// `ready` says the first is saved.
[[noreturn]] void clearForever(Day from, int ready) {
    DailyStore store;
    for (Day d = from;; ++d) {
        store.recordClear(d, d, result(d - from + 1));
        if (d == from) {
            const char done = 1;
            [[maybe_unused]] ssize_t n = ::write(ready, &done, 1);
        }
    }
}

// A child killed at a random moment of its daily saves, a hundred times:
// every clear saved before is read back, never fewer.
TEST_F(DailyStoreFile, KillDuringTheSaveOfAClearLosesNothing) {
    const Day start = *parseDay("2027-01-01");
    {
        DailyStore store;
        ASSERT_TRUE(store.recordClear(start, start, result(1)));
    }
    int played = DailyStore().daysPlayed();
    ASSERT_EQ(played, 1);
    std::mt19937 rng(20261231);
    std::uniform_int_distribution<int> pause(0, 3000);
    for (int round = 0; round < 100; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            clearForever(start + played, ready[1]);
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(pause(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const DailyStore now;
        ASSERT_GT(now.daysPlayed(), played) << "round " << round;
        // Every day before the newest is there, in a row.
        const Day newest = now.results().rbegin()->first;
        ASSERT_EQ(newest - start + 1, now.daysPlayed()) << "round " << round;
        ASSERT_EQ(now.streak(newest), now.daysPlayed()) << "round " << round;
        played = now.daysPlayed();
    }
}

}  // namespace
