// What a clear earns beyond the stored result, apart from any popup: the
// star of a first perfect, the achievements' progress and the score sent to
// the pack's leaderboard. The clear popup reads the counts from the stores
// and sends what these rules give.
#pragma once

#include <vector>

#include "game/session/ClearOutcome.h"

// One achievement's progress as the game services take it.
struct AchievementProgress {
    const char* id = nullptr;
    int current = 0;
    int goal = 0;
};

// A star flies for a perfect clear that was stored as the level's first
// perfect; a first perfect on the last level of a pack earns none.
bool starEarnedOnClear(ClearKind kind, bool newPerfect);

// The progress of every clear and perfect milestone, from the totals of
// levels solved and solved perfectly: each milestone's clear entry, then its
// perfect entry.
std::vector<AchievementProgress> clearAchievements(int clears, int perfects);

// The leaderboard of pack `pack`; null for a pack not in the table.
const char* packLeaderboardId(int pack);
// The leaderboard's score for a pack's stored total time: milliseconds.
long long leaderboardScore(double seconds);
