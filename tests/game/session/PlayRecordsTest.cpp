/*
 * Checks the rules PlayRecords applies before it changes stars, time attack bests and stored
 * clears. The fixture prepares the database and resets the shared player state inside a sandbox,
 * and the tests then go through PlayRecords.
 */
#include <gtest/gtest.h>

#include "data/newUserDatabaseManager.h"
#include "data/privateInfo.h"
#include "game/session/PlayRecords.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

class PlayRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        newUserDatabaseManager::sharedManager()->init();
        // This is the shared object itself, overwritten in place, so values set through it are
        // what PlayRecords reads.
        state = privateInfo::sharedInfo();
        *state = privateInfo(privateInfo::kNoLoad);
    }

    qz::testing::PlatformSandbox sandbox;
    privateInfo* state = nullptr;
};

TEST_F(PlayRecordsTest, StarsAreTakenOnlyWhenThePlayerHasThem) {
    state->starCount = 70;
    EXPECT_TRUE(PlayRecords::takeStars(60));
    EXPECT_EQ(PlayRecords::starCount(), 10);
    // With 10 left, a price of 60 is refused whole: nothing is taken.
    EXPECT_FALSE(PlayRecords::takeStars(60));
    EXPECT_EQ(PlayRecords::starCount(), 10);
}

TEST_F(PlayRecordsTest, ATimeAttackRunIsStoredOnlyWhenItBeatsTheBest) {
    // Read first, so the test doesn't depend on the starting value.
    const int before = PlayRecords::timeAttackBest(2);
    EXPECT_TRUE(PlayRecords::recordTimeAttackRun(2, before + 3));
    EXPECT_EQ(PlayRecords::timeAttackBest(2), before + 3);
    EXPECT_FALSE(PlayRecords::recordTimeAttackRun(2, before + 3));
    EXPECT_FALSE(PlayRecords::recordTimeAttackRun(2, before + 1));
    EXPECT_EQ(PlayRecords::timeAttackBest(2), before + 3);
}

TEST_F(PlayRecordsTest, AClearIsWrittenOnlyWhenItsOutcomeAsks) {
    const ClearPlace place{0, 500, 0, false};
    // Perfect, yet 9 moves and 20 s beat neither 7 nor 12.5, so store is false.
    const ClearOutcome worse = clearOutcome({9, 5, true, 20.0}, {7, 12.5}, place);
    ASSERT_FALSE(worse.store);
    EXPECT_FALSE(PlayRecords::storeClear(0, 0, 0, worse));
    const int solved = PlayRecords::packSolvedCount(0);

    const ClearOutcome first = clearOutcome({5, 5, true, 9.0}, {}, place);
    ASSERT_TRUE(first.store);
    // The level's first perfect, stored.
    EXPECT_TRUE(PlayRecords::storeClear(0, 0, 0, first));
    EXPECT_EQ(PlayRecords::packSolvedCount(0), solved + 1);
    // Better in moves and time, but false: the result tells of a first perfect, not of a better
    // clear.
    EXPECT_FALSE(PlayRecords::storeClear(0, 0, 0, clearOutcome({4, 5, true, 8.0}, first.best, place)));
}

}  // namespace
