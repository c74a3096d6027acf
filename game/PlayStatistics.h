// What the statistics screen shows, gathered from the stores: levels solved
// and perfect per pack and per board size, the time-attack bests, and the two
// running totals kept for it alone (play time, hints and "Why?" used), and
// the daily puzzle's streak.
//
// The totals grow in memory as the game runs and are written to the settings
// store now and then (every kFlushSeconds of play, at the end of a board and
// when a hint or a "Why?" is taken), so that a crash loses at most a little play time.
#pragma once

#include <array>
#include <map>

#include "data/DailyCalendar.h"
#include "game/catalog/GameInfo.h"

class newUserDatabaseManager;
namespace qz::daily {
class DailyStore;
}

struct LevelTally {
    int solved = 0;
    int perfect = 0;
    int levels = 0;

    void add(const LevelTally& o) {
        solved += o.solved;
        perfect += o.perfect;
        levels += o.levels;
    }
};

// The time-attack modes the menu offers: boards of kMinBoardSize and up.
inline constexpr int kTimeAttackModes = 5;

struct PlayStatistics {
    std::array<LevelTally, kPackCount> packs{};
    std::map<int, LevelTally> sizes;  // by board size N
    LevelTally total;
    std::array<int, kTimeAttackModes> timeAttackBest{};
    double playSeconds = 0.0;
    long long hintsUsed = 0;
    long long whyUsed = 0;
    int dailyStreak = 0;
    int dailyBestStreak = 0;
    int dailyDaysPlayed = 0;
};

// Reads every pack's results and the time-attack bests from `progress`, the
// daily streak from `daily` as it stands on the player's `today`, and the
// running totals.
PlayStatistics gatherPlayStatistics(newUserDatabaseManager& progress, const qz::daily::DailyStore& daily,
                                    qz::daily::Day today);
// The same from the game's own stores on the player's today: what the
// statistics screen shows.
PlayStatistics gatherPlayStatistics();

// The running totals, kept in the settings store.
class PlayTotals {
  public:
    static constexpr const char* kPlaySecondsKey = "stats.play_seconds";
    static constexpr const char* kHintsUsedKey = "stats.hints_used";
    static constexpr const char* kWhyUsedKey = "stats.why_used";
    static constexpr double kFlushSeconds = 30.0;

    static PlayTotals* getInstance();

    // Seconds of play (a board open and not under a popup). Negative,
    // non-finite and absurdly long steps count nothing.
    void addPlayTime(double seconds);
    void addHintUsed();
    void addWhyUsed();
    double playSeconds();
    long long hintsUsed();
    long long whyUsed();
    // Writes what is pending.
    void flush();

  private:
    void load();

    bool loaded_ = false;
    double storedSeconds_ = 0.0;
    double pendingSeconds_ = 0.0;
    long long hints_ = 0;
    long long whys_ = 0;
};
