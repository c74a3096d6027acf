// The days of the daily puzzle: a local date as a day number, and the streak
// the player's clears make. Pure functions of the records and the clock, so
// that a rollover, a time zone change or a clock set back can be tested as a
// table without a window or a file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "CommonSrc3/_common/util/CivilDate.h"

namespace qz::daily {

using qz::Day;
using qz::formatDay;
using qz::localDayOf;
using qz::parseDay;
using qz::weekdayOf;

// The player's local date now, or the date the host pinned (a script's
// --date, so that its screens and results stay the same on every run).
Day localToday();
void pinToday(std::optional<Day> day);

// One clear of a day's level. The first clear of a day is the one kept.
struct DayResult {
    int moves = 0;
    int64_t timeMs = 0;
    bool perfect = false;
    int hints = 0;
    int whyUses = 0;
    // Cleared while its date was the player's today; a day played late
    // counts as played but never for the streak.
    bool onTime = false;
};

using DayResults = std::map<Day, DayResult>;

// The day the game takes as today: the local date, but never before the
// latest day cleared on time. A clock set back or a flight west would
// otherwise hand out a day that has already been had (a second on-time clear
// within one real day); the records stay as they are and the streak is read
// from the same today as before.
Day effectiveToday(Day localToday, const DayResults& results);

// A missed day keeps a streak alive when no other missed day of the same run
// lies less than this many days before or after it: one grace day a week.
inline constexpr int kGraceSpacing = 7;

// The run of on-time clears that ends today, or yesterday while today is
// still open to play. A single missed day between two on-time clears is
// forgiven once a week; two missed days in a row end the run. The count is
// the number of days cleared in it (a grace day adds nothing). Missed days
// are forgiven newest first: of two within a week, the older ends the run.
int currentStreak(const DayResults& results, Day today);
// The longest run there has ever been, by the same rules.
int longestStreak(const DayResults& results);

}  // namespace qz::daily
