/*
 * Builds the statistics screen's figures from the progress and daily stores and keeps the running
 * totals for play time, hints and "Why?" in the settings store. PlayTotals reads its stored values
 * once, on first use, and each public method loads before it touches a total. Play time gathers as
 * pending seconds until a flush folds it into the stored sum, while hints and "Why?" are flushed
 * as they are counted.
 */
#include "game/PlayStatistics.h"

#include <algorithm>
#include <cmath>

#include "data/DailyStore.h"
#include "data/TavrixUserDefaultManager.h"
#include "data/newUserDatabaseManager.h"

namespace {

// A step longer than this is a stall (a debugger, a suspended laptop), not
// play.
constexpr double kLongestStep = 5.0;
// The settings store keeps ints; a total stops here rather than wrap.
constexpr long long kMostCounted = 2000000000;

long long storedCount(const char* key) {
    const int n = TavrixUserDefaultManager::getIntegerForKey(key, 0);
    // A negative stored number counts as 0, so a damaged setting cannot lower a total.
    return n > 0 ? n : 0;
}

}  // namespace

PlayStatistics gatherPlayStatistics(newUserDatabaseManager& progress, const qz::daily::DailyStore& daily,
                                    qz::daily::Day today) {
    PlayStatistics stats;
    for (int pack = 0; pack < kPackCount; ++pack) {
        const std::vector<gameSolve>& records = progress.getBestMoveAndDurWithGameNo(pack, nullptr);
        const int pages = gGameInfo[pack].pageCount;
        for (int page = 0; page < pages; ++page) {
            LevelTally tally;
            for (int level = 0; level < kLevelsPerPage; ++level) {
                const std::size_t slot = static_cast<std::size_t>(page * kLevelsPerPage + level);
                tally.levels += 1;
                // A slot past the end of the records still counts as a level, just an unsolved
                // one, so a short result list does not shrink the totals.
                if (slot < records.size() && records[slot].bestmove != 0) {
                    tally.solved += 1;
                    tally.perfect += records[slot].perfect != 0 ? 1 : 0;
                }
            }
            // The same page tally goes into all three groupings, so packs and sizes each add up to
            // the total.
            stats.packs[static_cast<std::size_t>(pack)].add(tally);
            stats.sizes[getPageBoardSize(pack, page)].add(tally);
            stats.total.add(tally);
        }
    }
    for (int mode = 0; mode < kTimeAttackModes; ++mode) {
        stats.timeAttackBest[static_cast<std::size_t>(mode)] = progress.getBestTimeAttackGameNo(mode);
    }
    PlayTotals* totals = PlayTotals::getInstance();
    stats.playSeconds = totals->playSeconds();
    stats.hintsUsed = totals->hintsUsed();
    stats.whyUsed = totals->whyUsed();
    // The streak is taken on the day the daily store settles on, which need not be the day passed
    // in.
    const qz::daily::Day effective = daily.today(today);
    stats.dailyStreak = daily.streak(effective);
    stats.dailyBestStreak = daily.bestStreak();
    stats.dailyDaysPlayed = daily.daysPlayed();
    return stats;
}

PlayStatistics gatherPlayStatistics() {
    return gatherPlayStatistics(*newUserDatabaseManager::sharedManager(), *qz::daily::DailyStore::shared(),
                                qz::daily::localToday());
}

PlayTotals* PlayTotals::getInstance() {
    static PlayTotals instance;
    return &instance;
}

void PlayTotals::load() {
    // Loading assigns the counts, so a second load would throw away anything counted since the
    // last flush.
    if (loaded_) {
        return;
    }
    loaded_ = true;
    const double seconds = TavrixUserDefaultManager::getDoubleForKey(kPlaySecondsKey, 0.0);
    storedSeconds_ = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    hints_ = storedCount(kHintsUsedKey);
    whys_ = storedCount(kWhyUsedKey);
}

void PlayTotals::addPlayTime(double seconds) {
    // A stalled step is dropped whole, not shortened: 5 seconds counts in full, 6 counts nothing.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > kLongestStep) {
        return;
    }
    load();
    pendingSeconds_ += seconds;
    if (pendingSeconds_ >= kFlushSeconds) {
        flush();
    }
}

void PlayTotals::addHintUsed() {
    load();
    hints_ += 1;
    flush();
}

void PlayTotals::addWhyUsed() {
    load();
    whys_ += 1;
    flush();
}

double PlayTotals::playSeconds() {
    load();
    return storedSeconds_ + pendingSeconds_;
}

long long PlayTotals::hintsUsed() {
    load();
    return hints_;
}

long long PlayTotals::whyUsed() {
    load();
    return whys_;
}

void PlayTotals::flush() {
    // Without this, a flush before first use would write zeros over the saved totals.
    load();
    // Moving the pending time leaves playSeconds unchanged: 100 stored and 12.5 pending become
    // 112.5 and 0.
    storedSeconds_ += pendingSeconds_;
    pendingSeconds_ = 0.0;
    TavrixUserDefaultManager::setDoubleForKey(kPlaySecondsKey, storedSeconds_);
    // The cap is applied before narrowing to int; the count in memory goes on past it.
    TavrixUserDefaultManager::setIntegerForKey(kHintsUsedKey,
                                               static_cast<int>(std::min(hints_, kMostCounted)));
    TavrixUserDefaultManager::setIntegerForKey(kWhyUsedKey, static_cast<int>(std::min(whys_, kMostCounted)));
    TavrixUserDefaultManager::flush();
}
