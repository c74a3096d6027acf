// Numbers to text, plain or with thousands separators.
#pragma once

#include <string>

std::string INT2STR(double value);  // "%.0f"
std::string INT2STR(int value);
std::string INT2STR(unsigned int value);
std::string INT2STR(long value);
std::string INT2STR(unsigned long value);  // size_t on this platform; avoids ambiguous calls
std::string INT2STR(long long value);
std::string INT2STR(unsigned long long value);

std::string INT2COMMASTR(double value);
std::string INT2COMMASTR(int value);
std::string INT2COMMASTR(unsigned int value);
std::string INT2COMMASTR(long value);
std::string INT2COMMASTR(long long value);

// Groups the text in threes from the right with ","; the first group holds
// len mod 3 characters, or 3 when that is 0. A leading '-' stays in front of
// the first group rather than becoming a group of its own.
std::string MAKECOMMASTR(std::string digits);
