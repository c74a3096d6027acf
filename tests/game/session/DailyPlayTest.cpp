/*
 * Records clears of a daily level through DailyPlay and reads them back, both from the loaded
 * store and after loading it again from disk. The store is shared by the whole process, so the
 * fixture reloads it around each test, and the table test also removes its file between rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "data/DailyStore.h"
#include "game/session/DailyPlay.h"
#include "tests/platform/FileTestSupport.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

using DailyPlay::DayClear;

class DailyPlayTest : public ::testing::Test {
  protected:
    // The shared store read anew from the empty sandbox.
    void SetUp() override { qz::daily::DailyStore::shared()->load(); }
    // Runs before the sandbox member is destroyed, so this load still happens inside it.
    void TearDown() override { qz::daily::DailyStore::shared()->load(); }

    qz::testing::PlatformSandbox sandbox;
    const qz::Day kDay = qz::parseDay("2026-05-10").value();
};

TEST_F(DailyPlayTest, AClearIsToldApartAsOnTimeLateRefusedOrNotSaved) {
    const struct {
        const char* what;
        // The 20 moves of the earlier clear stay although the new one needs 12: a day keeps its
        // first clear, not its best.
        int playedBefore;  // moves of an earlier clear of the day; 0: none
        int daysLate;      // opened this many days after the level's day
        bool diskFull;
        DayClear told;
        int keptMoves;  // the moves the day keeps afterwards; 0: none
    } cases[] = {
        {"on its own day", 0, 0, false, DayClear::OnTime, 12},
        {"a missed day played later", 0, 3, false, DayClear::Late, 12},
        {"the day already had its clear", 20, 0, false, DayClear::AlreadyPlayed, 20},
        {"a write that fails keeps nothing", 0, 0, true, DayClear::NotSaved, 0},
    };
    for (const auto& c : cases) {
        qz::daily::DailyStore::shared()->load();
        if (c.playedBefore != 0) {
            // An assertion, because the row means nothing unless the earlier clear was taken.
            ASSERT_EQ(DailyPlay::recordClear(kDay, kDay, {c.playedBefore, 9000}), DayClear::OnTime) << c.what;
        }
        DailyPlay::DayResult result;
        result.moves = 12;
        result.timeMs = 4500;
        DayClear told = DayClear::OnTime;
        {
            // Lives only in this block, so the limit is lifted before the reload and the clean-up
            // below. It stays empty, and limits nothing, in rows without diskFull.
            std::optional<qz::testing::FileSizeLimit> full;
            if (c.diskFull) {
                full.emplace(1);
            }
            told = DailyPlay::recordClear(kDay, kDay + c.daysLate, result);
        }
        EXPECT_EQ(told, c.told) << c.what;
        const DailyPlay::DayResult* kept = DailyPlay::resultOf(kDay);
        EXPECT_EQ(kept != nullptr ? kept->moves : 0, c.keptMoves) << c.what;
        EXPECT_EQ(DailyPlay::dayRecord(kDay).best.moves, c.keptMoves) << c.what;
        // What the next start reads agrees with what is shown.
        qz::daily::DailyStore::shared()->load();
        // Asked for again after the reload, so the check sees what came from disk.
        kept = DailyPlay::resultOf(kDay);
        EXPECT_EQ(kept != nullptr ? kept->moves : 0, c.keptMoves) << c.what;
        // Lets the load at the top of the next row start with no clear. A file that was never
        // written is no error here.
        std::filesystem::remove(sandbox.document(qz::daily::DailyStore::kFileName));
    }
}

TEST_F(DailyPlayTest, ADaysClearStandsForTheBestOfItsLevel) {
    EXPECT_EQ(DailyPlay::dayRecord(kDay).best.moves, 0);
    EXPECT_FALSE(DailyPlay::dayRecord(kDay).perfect);
    DailyPlay::DayResult result;
    result.moves = 16;
    result.timeMs = 31520;
    result.perfect = true;
    ASSERT_EQ(DailyPlay::recordClear(kDay, kDay, result), DayClear::OnTime);
    const PlayRecords::LevelRecord record = DailyPlay::dayRecord(kDay);
    EXPECT_EQ(record.best.moves, 16);
    // The result holds milliseconds and the record seconds: 31520 becomes 31.52.
    EXPECT_DOUBLE_EQ(record.best.time, 31.52);
    EXPECT_TRUE(record.perfect);
    EXPECT_EQ(DailyPlay::dayRecord(kDay - 1).best.moves, 0);
}

}  // namespace
