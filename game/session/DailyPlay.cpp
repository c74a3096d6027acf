/*
 * Passes the screens' questions about daily puzzles on to the one shared daily store and puts its
 * answers into the forms they use. Nothing is held here between calls. A clear is looked up before
 * it is written, so that the caller can tell the player why it was not kept.
 */
#include "game/session/DailyPlay.h"

#include "data/DailyStore.h"

namespace DailyPlay {

namespace {

qz::daily::DailyStore* store() {
    return qz::daily::DailyStore::shared();
}

}  // namespace

qz::Day today() {
    return store()->today(qz::daily::localToday());
}

const DayResult* resultOf(qz::Day day) {
    return store()->resultOf(day);
}

PlayRecords::LevelRecord dayRecord(qz::Day day) {
    PlayRecords::LevelRecord record;
    if (const DayResult* kept = resultOf(day)) {
        record.best.moves = kept->moves;
        // Whole milliseconds become seconds: 12345 gives 12.345.
        record.best.time = static_cast<double>(kept->timeMs) / 1000.0;
        record.perfect = kept->perfect;
    }
    return record;
}

int streak(qz::Day today) {
    return store()->streak(today);
}

int bestStreak() {
    return store()->bestStreak();
}

int daysPlayed() {
    return store()->daysPlayed();
}

DayClear recordClear(qz::Day day, qz::Day openedOn, const DayResult& result) {
    // The store refuses a second clear and a failed write alike; asking
    // first tells the two apart.
    if (resultOf(day) != nullptr) {
        return DayClear::AlreadyPlayed;
    }
    if (!store()->recordClear(day, openedOn, result)) {
        return DayClear::NotSaved;
    }
    // The day of opening decides, not the moment of finishing: a puzzle opened on its own day and
    // solved after midnight is still OnTime.
    return day != openedOn ? DayClear::Late : DayClear::OnTime;
}

}  // namespace DailyPlay
