// The daily puzzle's record: one result per date played, kept in
// "daily.dat" in the document folder beside the pack files, encrypted and
// replaced crash-safely like the player state. The streak, the best streak
// and the days played are read from the results (DailyCalendar.h); the best
// streak is also kept, so that it never shrinks whatever the results say.
#pragma once

#include <string>

#include "data/DailyCalendar.h"

namespace qz::daily {

class DailyStore {
  public:
    // Reads the file; a file that cannot be read or parsed leaves the store
    // empty and is moved aside by the next save, never written over.
    DailyStore();
    // Empty, the file left alone: for reading another installation's store
    // through fromJson.
    enum NoLoad { kNoLoad };
    explicit DailyStore(NoLoad) {}
    static DailyStore* shared();

    void load();
    bool save();

    const DayResults& results() const { return results_; }
    const DayResult* resultOf(Day day) const;

    // Records the clear of `levelDay`'s level. `openedOn` is the player's
    // today when the level was opened: a clear that runs past midnight still
    // counts on time, and a clear counts for its own date only. The first
    // clear of a day is kept; a later one changes nothing (false, no write).
    // False also when the save failed: the result is then not kept either,
    // so that what is shown is what the next start reads.
    bool recordClear(Day levelDay, Day openedOn, const DayResult& result);

    Day today(Day localToday) const { return effectiveToday(localToday, results_); }
    int streak(Day today) const { return currentStreak(results_, today); }
    int bestStreak() const;
    int daysPlayed() const { return static_cast<int>(results_.size()); }

    std::string toJson() const;
    // Empty text is an empty store; text that is no store of ours gives false
    // and changes nothing. Members out of range are held within range.
    bool fromJson(const std::string& json);

    static std::string filePath();
    static constexpr const char* kFileName = "daily.dat";
    // More days than a lifetime of dailies is no file of ours.
    static constexpr std::size_t kMaxDays = 40000;

  private:
    DayResults results_;
    int keptBest_ = 0;
    bool unreadableOnDisk_ = false;
};

}  // namespace qz::daily
