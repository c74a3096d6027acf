/*
 * Converts between civil dates and day counts in integer arithmetic, and reads and writes those
 * dates as text. parseDay and localDayOf both go through dayFromCivil, which refuses impossible
 * dates before daysFromCivil counts them; formatDay goes the other way through civilFromDay. Only
 * localDayOf consults the C library's time zone.
 */
#include "CommonSrc3/_common/util/CivilDate.h"

#include <cstdio>
#include <ctime>

namespace qz {

namespace {

// Howard Hinnant's days_from_civil and civil_from_days: exact for every date
// of the proleptic Gregorian calendar, without the C library's time zone.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day is the last day of its year; January and February
    // count with the year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are lowered first: y = -1 gives era -1
    // and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 -
    // 719468 is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<Day> dayFromCivil(int year, int month, int dayOfMonth) {
    // The month range must be tested before daysInMonth, which indexes its table with month - 1.
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || dayOfMonth < 1 ||
        dayOfMonth > daysInMonth(year, month)) {
        return std::nullopt;
    }
    return static_cast<Day>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(dayOfMonth)));
}

void civilFromDay(Day day, int& year, int& month, int& dayOfMonth) {
    const int64_t z = static_cast<int64_t>(day) + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    dayOfMonth = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February, which the next line moves into
    // the following year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

std::optional<Day> parseDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                // The -1 lies below the range of each field, so dayFromCivil turns a non-digit
                // into an empty result.
                return -1;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    return dayFromCivil(number(0, 4), number(5, 2), number(8, 2));
}

std::string formatDay(Day day) {
    int y = 0, m = 0, d = 0;
    civilFromDay(day, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

int weekdayOf(Day day) {
    // 1970-01-01 was a Thursday (3 counted from Monday).
    const int w = static_cast<int>((static_cast<int64_t>(day) + 3) % 7);
    // The remainder keeps the sign of the dividend: day -4 gives -1, which becomes 6, a Sunday.
    return w < 0 ? w + 7 : w;
}

Day localDayOf(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return static_cast<Day>(unixSeconds / 86400);
    }
    // A local year outside 1970..9999 is refused by dayFromCivil, and the plain count of
    // 86400-second days is used instead.
    return dayFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
        .value_or(static_cast<Day>(unixSeconds / 86400));
}

}  // namespace qz
