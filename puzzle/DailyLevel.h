// The daily puzzle's level of a date, made by the level core's generator and
// grader from the date alone: the same on every machine and every host, with
// no network and no stored content. The week climbs from a small easy board
// on Monday to an 8x8 with bridges from the hardest band on Sunday.
//
// A level is fixed once made: what a date gives must never change across
// versions (players compare their results of a day), so the generator's
// output for a table of dates is pinned by a test. A change of the generator
// that moves those rows needs a new salt (kDailySalt) only for dates after
// the change, never for dates already played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/DailyCalendar.h"

namespace qz::daily {

struct DailyPlan {
    int size = 5;
    int bridges = 0;
    // Levels made for the day; the one kept is the easiest of them for the
    // first days of the week and the hardest on the last.
    int candidates = 1;
    bool hardest = false;
};

// The plan of a weekday, 0 for Monday … 6 for Sunday.
DailyPlan dailyPlanOf(int weekday);

struct DailyLevel {
    Day day = 0;
    int size = 0;
    int bridges = 0;
    // The level row as the board reads it (puzzle/levels/LevelCodec.h).
    std::string data;
    std::string data2;
    double grade = 0;
    int hardestTier = 0;
};

inline constexpr uint64_t kDailySalt = 0x6461696c79ull;

// The level of `day`; empty only when the generator found none, which the
// pinned dates show does not happen.
std::optional<DailyLevel> makeDailyLevel(Day day);

}  // namespace qz::daily
