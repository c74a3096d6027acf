// Civil dates as day numbers: exact for every Gregorian date, with no time
// zone but the C library's for the local date of a wall-clock time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qz {

// Days since 1970-01-01 of the proleptic Gregorian calendar.
using Day = int32_t;

// The day of a civil date; empty for a date that does not exist.
std::optional<Day> dayFromCivil(int year, int month, int dayOfMonth);
void civilFromDay(Day day, int& year, int& month, int& dayOfMonth);
// "YYYY-MM-DD" exactly (years 1970..9999); anything else is empty.
std::optional<Day> parseDay(const std::string& text);
std::string formatDay(Day day);
// 0 for Monday … 6 for Sunday.
int weekdayOf(Day day);
// The local date of a wall-clock time, through the C library's time zone.
Day localDayOf(int64_t unixSeconds);

}  // namespace qz
