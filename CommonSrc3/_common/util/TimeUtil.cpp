/*
 * Reads the system clock and turns epoch times into numbers and texts. Tick values come from
 * nowMicros, scaled to seconds or milliseconds; calendar texts break a time down with
 * localCalendar or utcCalendar and are laid out by FORMAT_STR64. __getCurrentTickStr and
 * __getCalcTickStr write milliseconds and __getDuration parses them back, so the three must keep
 * the same unit.
 */
#include "CommonSrc3/_common/util/TimeUtil.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "CommonSrc3/_common/util/BoundedFormat.h"

namespace {

using Clock = std::chrono::system_clock;

// Microseconds since the epoch, so every tick helper reads the clock the same way.
long long nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

double nowMillis() {
    return static_cast<double>(nowMicros()) / 1000.0;
}

std::tm localCalendar(std::time_t t) {
    std::tm tm{};
    // The _r form fills the caller's own structure, so threads do not share the static buffer of
    // localtime.
    localtime_r(&t, &tm);
    return tm;
}

std::tm utcCalendar(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

std::string dateTimeText(const std::tm& tm) {
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return FORMAT_STR64("%04d/%02d/%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                        tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// A zone offset is a few hours; one that is not a number or too large to
// count in seconds shifts nothing.
long offsetSeconds(float hours) {
    // Rounding undoes the inexactness of a float: 5.1 hours comes out just under 18360 seconds,
    // and a bare cast would cut it to 18359.
    const double seconds = std::round(static_cast<double>(hours) * 3600.0);
    // Converting NaN or a value outside the range of long is undefined, so this test has to come
    // before the cast.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15)
        return 0;
    return static_cast<long>(seconds);
}

std::string dayText(const std::tm& tm) {
    return FORMAT_STR64("%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace

double __getCurrentTick() {
    return static_cast<double>(nowMicros()) / 1e6;
}

double __getLocalGmtTime() {
    return __getCurrentTick();
}

double __getCalcTick(int seconds) {
    return seconds + __getCurrentTick();
}

double __getCurrentSecs() {
    // The integer division drops the fraction before the conversion to double.
    return static_cast<double>(nowMicros() / 1000000);
}

std::string __getCurrentTickStr() {
    return FORMAT_STR64("%.2f", nowMillis());
}

std::string __getCalcTickStr(int seconds) {
    return FORMAT_STR64("%.2f", seconds * 1000.0 + nowMillis());
}

double __getDuration(const char* tickText) {
    if (tickText == nullptr)
        return 0.0;
    // A text from __getCalcTickStr lies ahead of the clock and gives a negative result, about -30
    // right after a call with 30. atof reads a text that is no number as 0, which yields the whole
    // time since the epoch.
    return (nowMillis() - std::atof(tickText)) / 1000.0;
}

double __getTodayRemainSecs() {
    const long long micros = nowMicros();
    const std::tm tm = localCalendar(static_cast<std::time_t>(micros / 1000000));
    // The fraction comes from the same clock reading as the calendar fields, so the two cannot
    // straddle a second. At 23:59:30.25 this is 86370.25, leaving 29.75.
    const double sinceMidnight =
        tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec + static_cast<double>(micros % 1000000) / 1e6;
    double remain = 86400.0 - sinceMidnight;
    // The difference is negative only if the C library reports a second 60 at the end of the day.
    if (remain < 0)
        remain += 86400.0;
    return remain;
}

std::string __getDateStr(long t) {
    const std::tm tm = localCalendar(static_cast<std::time_t>(t));
    return FORMAT_STR64("%04d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string __getDateTimeStr(long t) {
    return dateTimeText(localCalendar(static_cast<std::time_t>(t)));
}

std::string timeTostring(long t) {
    return __getDateTimeStr(t);
}

std::string timeTostring(long t, float hours) {
    // UTC plus the offset: applying an offset on top of local time would count
    // the local zone twice. Times and offsets can come from stored files, so
    // the sum saturates instead of overflowing.
    long shifted = 0;
    const long offset = offsetSeconds(hours);
    // The sum can only overflow in the direction of the offset, so the sign of the offset picks
    // the limit.
    if (__builtin_add_overflow(t, offset, &shifted))
        shifted = offset > 0 ? LONG_MAX : LONG_MIN;
    return dateTimeText(utcCalendar(static_cast<std::time_t>(shifted)));
}

float localTimeZoneHours() {
    const std::tm tm = localCalendar(std::time(nullptr));
    // tm_gmtoff holds seconds east of UTC, including daylight saving when it is in force now.
    return static_cast<float>(tm.tm_gmtoff) / 3600.0f;
}

std::string timeTostringWithSystemGMT(long t) {
    return timeTostring(t, localTimeZoneHours());
}

std::string __getTodayStr() {
    return dayText(localCalendar(std::time(nullptr)));
}

std::string __getNextDayStr() {
    // Noon tomorrow, normalised by mktime, is on the right day across month,
    // year and daylight-saving changes.
    std::tm tm = localCalendar(std::time(nullptr));
    tm.tm_mday += 1;
    tm.tm_hour = 12;
    tm.tm_min = tm.tm_sec = 0;
    // With -1 mktime works out for itself whether daylight saving applies tomorrow, instead of
    // carrying over today's flag.
    tm.tm_isdst = -1;
    const std::time_t tomorrow = std::mktime(&tm);
    return dayText(localCalendar(tomorrow));
}

std::string __getNextDayStr(std::string yyyymmdd) {
    if (yyyymmdd.size() < 8)
        return {};
    // atoi would accept blanks and signs, so each of the eight characters must be a digit first;
    // anything behind them is ignored.
    for (std::size_t i = 0; i < 8; ++i) {
        if (yyyymmdd[i] < '0' || yyyymmdd[i] > '9')
            return {};
    }
    using namespace std::chrono;
    const year_month_day date{year{std::atoi(yyyymmdd.substr(0, 4).c_str())},
                              month{static_cast<unsigned>(std::atoi(yyyymmdd.substr(4, 2).c_str()))},
                              day{static_cast<unsigned>(std::atoi(yyyymmdd.substr(6, 2).c_str()))}};
    // Digits alone can still spell a date that does not exist, such as 20230229, which is refused
    // here.
    if (!date.ok())
        return {};
    // Adding the day on the sys_days count carries over month and year ends: 20231231 gives
    // 20240101.
    const year_month_day next{sys_days{date} + days{1}};
    return FORMAT_STR64("%04d%02u%02u", static_cast<int>(next.year()), static_cast<unsigned>(next.month()),
                        static_cast<unsigned>(next.day()));
}

std::string __getCurTimeStr() {
    const std::tm tm = localCalendar(std::time(nullptr));
    return FORMAT_STR64("%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string secondsToString(long long seconds, bool withHours) {
    // Each unit is what remains after the larger ones: 90061 seconds splits into 1, 1, 1 and 1 and
    // gives "1day 01:01:01".
    const long long days = seconds / 86400;
    const long long hours = (seconds / 3600) % 24;
    const long long minutes = (seconds / 60) % 60;
    const long long secs = seconds % 60;
    // withHours matters only below one hour: 59 seconds gives "00:59" without it and "00:00:59"
    // with it.
    if (days == 0 && hours == 0 && !withHours)
        return FORMAT_STR64("%02lld:%02lld", minutes, secs);
    if (days != 0)
        return FORMAT_STR64("%lldday %02lld:%02lld:%02lld", days, hours, minutes, secs);
    return FORMAT_STR64("%02lld:%02lld:%02lld", hours, minutes, secs);
}
