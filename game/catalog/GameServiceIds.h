// The game services' achievements and leaderboards: twenty of each. The ids
// are build settings; where none was given an entry's id is its key, so every
// build knows all of them. Keys never change; ids belong to the services'
// project.
#pragma once

inline constexpr int kAcmMilestones = 10;
inline constexpr int kTimeAttackBoards = 5;  // board sizes 4x4..8x8
inline constexpr int kAchievementCount = 2 * kAcmMilestones;
inline constexpr int kLeaderboardCount = 15 + kTimeAttackBoards;

// Goals shared by the levels-cleared and perfect-solves families.
extern const int gAcmGoal[kAcmMilestones];
extern const char* const gClearAcmId[kAcmMilestones];
extern const char* const gPerfectAcmId[kAcmMilestones];
// Index N - 4 for board size N.
extern const char* const gTimeAttackRankId[kTimeAttackBoards];

struct AchievementInfo {
    const char* id;
    const char* key;
    bool perfect;  // the perfect-solves family, else levels cleared
    int goal;      // steps to unlock
};

struct LeaderboardInfo {
    const char* id;
    const char* key;
    int pack;            // 0..14 for a pack's time, -1 for time attack
    int boardSize;       // time attack's board size, 0 for a pack
    bool lowerIsBetter;  // pack times in milliseconds; time attack counts boards
};

// Levels cleared by goal, then perfect solves by goal.
const AchievementInfo& achievementInfo(int index);
// The fifteen packs in order, then time attack 4x4..8x8.
const LeaderboardInfo& leaderboardInfo(int index);
