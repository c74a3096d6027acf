/*
 * Checks what a clear earns: a star, achievement progress, a leaderboard and a score. The expected
 * ids and goals come from the game's own tables, so these tests pin order and pairing, not the
 * ids' text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/catalog/GameInfo.h"
#include "game/catalog/GameServiceIds.h"
#include "game/session/ClearRewards.h"

namespace {

struct StarCase {
    ClearKind kind;
    bool newPerfect;
    bool star;
};

// A pack's end earns no star even when the perfect is new.
const StarCase kStarCases[] = {
    {ClearKind::Perfect, true, true},   {ClearKind::Perfect, false, false},
    {ClearKind::Complete, true, false}, {ClearKind::Complete, false, false},
    {ClearKind::PackEnd, true, false},  {ClearKind::PackEnd, false, false},
};

TEST(ClearRewards, StarOnlyForAFirstPerfect) {
    for (const StarCase& c : kStarCases) {
        EXPECT_EQ(starEarnedOnClear(c.kind, c.newPerfect), c.star)
            << static_cast<int>(c.kind) << " " << c.newPerfect;
    }
}

TEST(ClearRewards, EveryMilestoneGetsItsTotal) {
    const std::vector<AchievementProgress> all = clearAchievements(12, 3);
    // Stops here on a wrong size, since the loop below indexes two entries per milestone.
    ASSERT_EQ(all.size(), static_cast<size_t>(2 * kAcmMilestones));
    for (int i = 0; i < kAcmMilestones; ++i) {
        // Clear and perfect entries alternate: milestone 1 is at 2 and 3.
        const AchievementProgress& clear = all[2 * i];
        const AchievementProgress& perfect = all[2 * i + 1];
        EXPECT_EQ(std::string(clear.id), gClearAcmId[i]);
        EXPECT_EQ(clear.current, 12);
        EXPECT_EQ(clear.goal, gAcmGoal[i]);
        EXPECT_EQ(std::string(perfect.id), gPerfectAcmId[i]);
        EXPECT_EQ(perfect.current, 3);
        EXPECT_EQ(perfect.goal, gAcmGoal[i]);
    }
}

TEST(ClearRewards, LeaderboardOnlyForAPackOfTheTable) {
    EXPECT_EQ(packLeaderboardId(-1), nullptr);
    // The count itself is one past the last valid index.
    EXPECT_EQ(packLeaderboardId(kPackCount), nullptr);
    for (int pack = 0; pack < kPackCount; ++pack) {
        EXPECT_EQ(packLeaderboardId(pack), gGameCenterId[pack].leaderboardId) << pack;
    }
}

TEST(ClearRewards, ScoreIsTheTimeInMilliseconds) {
    const struct {
        double seconds;
        long long score;
    } cases[] = {{0.0, 0}, {1.5, 1500}, {12.3456, 12345}, {2.25, 2250}};
    for (const auto& c : cases) {
        EXPECT_EQ(leaderboardScore(c.seconds), c.score) << c.seconds;
    }
}

}  // namespace
