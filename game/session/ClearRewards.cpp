/*
 * Works out rewards from the arguments and the catalogue's constant tables alone, keeping no state
 * between calls.
 */
#include "game/session/ClearRewards.h"

#include "game/catalog/GameInfo.h"
#include "game/catalog/GameServiceIds.h"

bool starEarnedOnClear(ClearKind kind, bool newPerfect) {
    return kind == ClearKind::Perfect && newPerfect;
}

std::vector<AchievementProgress> clearAchievements(int clears, int perfects) {
    std::vector<AchievementProgress> out;
    out.reserve(2 * kAcmMilestones);
    for (int i = 0; i < kAcmMilestones; ++i) {
        // Both families share the goal at i, and the totals go in uncapped, so current may exceed
        // goal.
        out.push_back({gClearAcmId[i], clears, gAcmGoal[i]});
        out.push_back({gPerfectAcmId[i], perfects, gAcmGoal[i]});
    }
    return out;
}

const char* packLeaderboardId(int pack) {
    return pack >= 0 && pack < kPackCount ? gGameCenterId[pack].leaderboardId : nullptr;
}

long long leaderboardScore(double seconds) {
    // The cast drops fractions of a millisecond: 12.3456 seconds gives 12345.
    return static_cast<long long>(seconds * 1000.0);
}
