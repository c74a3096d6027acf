#include "data/DailyCalendar.h"

#include <ctime>

namespace qz::daily {

namespace {

bool onTimeClear(const DayResults& results, Day day) {
    auto it = results.find(day);
    return it != results.end() && it->second.onTime;
}

// The streak of the run whose newest cleared day is `end`, walking back.
// `graceAfter` is a missed day after `end` already forgiven.
int runEndingAt(const DayResults& results, Day end, std::optional<Day> graceAfter = std::nullopt) {
    int count = 0;
    std::optional<Day> lastGrace = graceAfter;
    for (Day d = end;; --d) {
        if (onTimeClear(results, d)) {
            ++count;
            continue;
        }
        // A missed day is forgiven only between two on-time clears, and no
        // closer to another forgiven day than a week.
        const bool bridged = onTimeClear(results, d - 1);
        const bool spaced = !lastGrace || *lastGrace - d >= kGraceSpacing;
        if (!bridged || !spaced) {
            return count;
        }
        lastGrace = d;
    }
}

}  // namespace

namespace {
std::optional<Day> pinnedToday;
}  // namespace

void pinToday(std::optional<Day> day) {
    pinnedToday = day;
}

Day localToday() {
    return pinnedToday ? *pinnedToday : localDayOf(static_cast<int64_t>(std::time(nullptr)));
}

Day effectiveToday(Day localToday, const DayResults& results) {
    for (auto it = results.rbegin(); it != results.rend(); ++it) {
        if (it->second.onTime) {
            return it->first > localToday ? it->first : localToday;
        }
    }
    return localToday;
}

int currentStreak(const DayResults& results, Day today) {
    if (onTimeClear(results, today)) {
        return runEndingAt(results, today);
    }
    // Today is still open: the run ending yesterday stands, and so does one
    // ending the day before, yesterday being its grace day.
    if (onTimeClear(results, today - 1)) {
        return runEndingAt(results, today - 1);
    }
    if (onTimeClear(results, today - 2)) {
        // Read as if yesterday were forgiven, as it will be once today is
        // cleared: clearing today then adds exactly one.
        return runEndingAt(results, today - 2, today - 1);
    }
    return 0;
}

int longestStreak(const DayResults& results) {
    int best = 0;
    for (const auto& [day, result] : results) {
        // Each on-time clear that ends a run (the next day is no on-time
        // clear) is the newest day of some run.
        if (result.onTime && !onTimeClear(results, day + 1)) {
            const int run = runEndingAt(results, day);
            best = run > best ? run : best;
        }
    }
    return best;
}

}  // namespace qz::daily
