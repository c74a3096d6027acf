/*
 * Checks that achievements and leaderboards, each addressed by one running index, map onto the
 * right underlying id tables. Achievements run through the clear milestones first and then the
 * perfect ones; leaderboards run through the packs first and then the time-attack sizes. Ids are
 * collected in sets, where a duplicate shows as a missing element. The last test applies when no
 * ids were configured and expects the keys in their place.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/catalog/GameInfo.h"
#include "game/catalog/GameServiceIds.h"

TEST(GameServiceIds, TwentyAchievementsWithDistinctIdsAndTheSharedGoals) {
    // The goals are repeated here on purpose of comparison: `gAcmGoal` and the achievement records
    // must both agree with them.
    const int goals[kAcmMilestones] = {10, 25, 50, 100, 250, 500, 1260, 1800, 2500, 4000};
    std::set<std::string> ids;
    std::set<std::string> keys;
    for (int i = 0; i < kAchievementCount; ++i) {
        const AchievementInfo& info = achievementInfo(i);
        ids.insert(info.id);
        keys.insert(info.key);
        // Both halves share one list of goals: with 10 milestones, index 13 is a perfect
        // achievement with goal goals[3] = 50.
        EXPECT_EQ(info.perfect, i >= kAcmMilestones) << i;
        EXPECT_EQ(info.goal, goals[i % kAcmMilestones]) << i;
        EXPECT_EQ(info.goal, gAcmGoal[i % kAcmMilestones]);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kAchievementCount));
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kAchievementCount));
    // The first index of each half must land on the first entry of its own id table.
    EXPECT_STREQ(achievementInfo(0).id, gClearAcmId[0]);
    EXPECT_STREQ(achievementInfo(kAcmMilestones).id, gPerfectAcmId[0]);
}

TEST(GameServiceIds, TwentyLeaderboardsPacksByTimeThenTimeAttackByCount) {
    std::set<std::string> ids;
    for (int i = 0; i < kLeaderboardCount; ++i) {
        const LeaderboardInfo& info = leaderboardInfo(i);
        ASSERT_STRNE(info.id, "");
        ids.insert(info.id);
        if (i < kPackCount) {
            EXPECT_EQ(info.pack, i);
            EXPECT_TRUE(info.lowerIsBetter);
            EXPECT_STREQ(info.id, gGameCenterId[i].leaderboardId);
        } else {
            EXPECT_EQ(info.pack, -1);
            // The first board after the packs is for size 4, and the size grows by one with each
            // index. These boards belong to no pack, hence -1, and rank a count, so higher is
            // better.
            EXPECT_EQ(info.boardSize, i - kPackCount + 4);
            EXPECT_FALSE(info.lowerIsBetter);
            EXPECT_STREQ(info.id, gTimeAttackRankId[i - kPackCount]);
        }
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kLeaderboardCount));
}

TEST(GameServiceIds, UnconfiguredIdsAreTheKeys) {
    // Only a build given no ids can tell; this tree's default gives none.
    if (std::string(gClearAcmId[0]) != "gca.qzb.clear10") {
        // Skips the test when the first clear id differs from its key, as the comparisons below
        // hold just for ids that fall back to their keys.
        GTEST_SKIP() << "ids are configured";
    }
    for (int i = 0; i < kAchievementCount; ++i) EXPECT_STREQ(achievementInfo(i).id, achievementInfo(i).key);
    for (int i = 0; i < kLeaderboardCount; ++i) EXPECT_STREQ(leaderboardInfo(i).id, leaderboardInfo(i).key);
    EXPECT_STREQ(leaderboardInfo(kPackCount).id, "gca.qzb.ta4");
}
