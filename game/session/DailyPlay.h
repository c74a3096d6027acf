// The daily puzzle's records as the screens use them: the day taken as
// today, each day's kept clear, the streaks, and the clear of a day's level.
// The daily screen and the game screen reach the daily store through these
// and never include it.
#pragma once

#include "CommonSrc3/_common/util/CivilDate.h"
#include "data/DailyCalendar.h"
#include "game/session/PlayRecords.h"

namespace DailyPlay {

// A day's kept clear, handed out as the daily store keeps it: the screens
// show its fields and fill one for a clear, and nothing is added to it.
using DayResult = qz::daily::DayResult;

// The day the game takes as today: the player's local date (or the one the
// host pinned), never before the latest day cleared on time.
qz::Day today();
// The clear kept for `day`; null when the day was not played.
const DayResult* resultOf(qz::Day day);
// The day's kept clear as the game screen shows a level's best; none when
// the day was not played.
PlayRecords::LevelRecord dayRecord(qz::Day day);

int streak(qz::Day today);
int bestStreak();
int daysPlayed();

// What became of a clear of a day's level, for what the player is told.
enum class DayClear {
    AlreadyPlayed,  // the day had its clear; the first one stays
    NotSaved,       // the write failed, and nothing is kept
    Late,           // kept, played on a later day than its own
    OnTime,         // kept, on its own day
};
// Records the clear of `day`'s level, opened on the player's `openedOn`.
DayClear recordClear(qz::Day day, qz::Day openedOn, const DayResult& result);

}  // namespace DailyPlay
