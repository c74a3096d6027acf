// Clock and calendar helpers. Ticks are seconds since the epoch with
// microsecond resolution; calendar texts are in local time unless noted.
#pragma once

#include <string>

double __getCurrentTick();
// Same value as __getCurrentTick(): epoch seconds are UTC by definition.
double __getLocalGmtTime();
double __getCalcTick(int seconds);
// Whole seconds since the epoch.
double __getCurrentSecs();
// "%.2f" of the current time in milliseconds.
std::string __getCurrentTickStr();
// "%.2f" of the current time in milliseconds plus seconds * 1000.
std::string __getCalcTickStr(int seconds);
// Seconds elapsed since a text made by __getCurrentTickStr(); 0 for null.
double __getDuration(const char* tickText);
// Seconds left until local midnight, in (0, 86400].
double __getTodayRemainSecs();

std::string __getDateStr(long t);      // "YYYY/MM/DD"
std::string __getDateTimeStr(long t);  // "YYYY/MM/DD hh:mm:ss"
std::string timeTostring(long t);      // "YYYY/MM/DD hh:mm:ss"
// The UTC calendar time of t shifted by `hours`: a time-zone offset turns an
// epoch time into that zone's wall-clock time.
std::string timeTostring(long t, float hours);
// The wall-clock time of t in the device's time zone (localTimeZoneHours).
std::string timeTostringWithSystemGMT(long t);

std::string __getTodayStr();    // "YYYYMMDD"
std::string __getNextDayStr();  // tomorrow, "YYYYMMDD"
// The day after a "YYYYMMDD" date; "" when the text is not such a date.
std::string __getNextDayStr(std::string yyyymmdd);
std::string __getCurTimeStr();  // "hh:mm:ss"

// "mm:ss" below an hour unless withHours, "hh:mm:ss", or "Nday hh:mm:ss".
std::string secondsToString(long long seconds, bool withHours);

// Offset of the local time zone from UTC in hours, from the C library. These
// helpers sit below the platform bridge and cannot ask it; the desktop's bridge
// answers getDeviceTimeZone() with this same offset.
float localTimeZoneHours();
