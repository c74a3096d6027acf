/*
 * Joins ids, keys and goals from parallel arrays into two tables, which achievementInfo and
 * leaderboardInfo then index without checking the range. Both tables are built together on the
 * first call to either function and do not change afterwards, so callers may keep the returned
 * references while the program runs.
 */
#include "game/catalog/GameServiceIds.h"

#include "game/catalog/GameInfo.h"
#include "qz_game_service_ids.inc"

namespace {

// Position ties a key to its goal in gAcmGoal and its id in gClearAcmId, so the three must be
// reordered together.
constexpr const char* kClearKeys[kAcmMilestones] = {
    "gca.qzb.clear10",  "gca.qzb.clear25",   "gca.qzb.clear50",   "gca.qzb.clear100",  "gca.qzb.clear250",
    "gca.qzb.clear500", "gca.qzb.clear1260", "gca.qzb.clear1800", "gca.qzb.clear2500", "gca.qzb.clear4000",
};
constexpr const char* kPerfectKeys[kAcmMilestones] = {
    "gca.qzb.perfect10",   "gca.qzb.perfect25",   "gca.qzb.perfect50",   "gca.qzb.perfect100",
    "gca.qzb.perfect250",  "gca.qzb.perfect500",  "gca.qzb.perfect1260", "gca.qzb.perfect1800",
    "gca.qzb.perfect2500", "gca.qzb.perfect4000",
};
constexpr const char* kTimeAttackKeys[kTimeAttackBoards] = {
    "gca.qzb.ta4", "gca.qzb.ta5", "gca.qzb.ta6", "gca.qzb.ta7", "gca.qzb.ta8",
};

struct Tables {
    AchievementInfo achievements[kAchievementCount];
    LeaderboardInfo leaderboards[kLeaderboardCount];

    Tables() {
        for (int i = 0; i < kAcmMilestones; ++i) {
            achievements[i] = {gClearAcmId[i], kClearKeys[i], false, gAcmGoal[i]};
            // Index 13 is thus the perfect-solves entry for goal 100.
            achievements[kAcmMilestones + i] = {gPerfectAcmId[i], kPerfectKeys[i], true, gAcmGoal[i]};
        }
        for (int p = 0; p < kPackCount; ++p) {
            leaderboards[p] = {gGameCenterId[p].leaderboardId, gGameCenterId[p].key, p, 0, true};
        }
        for (int i = 0; i < kTimeAttackBoards; ++i) {
            // Index 17 is board size 6: 17 - 15 = 2, then 2 + 4. kLeaderboardCount spells out its
            // 15, so it must change along with kPackCount or these writes run past the array.
            leaderboards[kPackCount + i] = {gTimeAttackRankId[i], kTimeAttackKeys[i], -1, i + 4, false};
        }
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

}  // namespace

// The seventh goal is 1260, not 1000: the services' achievements were
// configured with it.
const int gAcmGoal[kAcmMilestones] = {10, 25, 50, 100, 250, 500, 1260, 1800, 2500, 4000};
const char* const gClearAcmId[kAcmMilestones] = {QZ_CLEAR_ACHIEVEMENT_IDS};
const char* const gPerfectAcmId[kAcmMilestones] = {QZ_PERFECT_ACHIEVEMENT_IDS};
const char* const gTimeAttackRankId[kTimeAttackBoards] = {QZ_TIMEATTACK_LEADERBOARD_IDS};

const AchievementInfo& achievementInfo(int index) {
    return tables().achievements[index];
}

const LeaderboardInfo& leaderboardInfo(int index) {
    return tables().leaderboards[index];
}
