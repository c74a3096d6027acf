/*
 * Turns numbers into decimal text and, for the comma versions, groups that text afterwards. Every
 * INT2COMMASTR goes through the INT2STR of its own type, so grouping works on characters and
 * cannot overflow.
 */
#include "CommonSrc3/_common/util/NumberFormat.h"

#include <cstdio>

std::string INT2STR(double value) {
    // "%.0f" of a large double runs to hundreds of digits: measure first so
    // the text is whole and the buffer always fits.
    const int size = std::snprintf(nullptr, 0, "%.0f", value);
    if (size <= 0)
        return {};
    // One byte more for the terminator snprintf writes; the resize below takes it off again.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.0f", value);
    text.resize(static_cast<std::size_t>(size));
    return text;
}
std::string INT2STR(int value) {
    return std::to_string(value);
}
std::string INT2STR(unsigned int value) {
    return std::to_string(value);
}
std::string INT2STR(long value) {
    return std::to_string(value);
}
std::string INT2STR(unsigned long value) {
    return std::to_string(value);
}
std::string INT2STR(long long value) {
    return std::to_string(value);
}
std::string INT2STR(unsigned long long value) {
    return std::to_string(value);
}

std::string INT2COMMASTR(double value) {
    return MAKECOMMASTR(INT2STR(value));
}
std::string INT2COMMASTR(int value) {
    return MAKECOMMASTR(INT2STR(value));
}
std::string INT2COMMASTR(unsigned int value) {
    return MAKECOMMASTR(INT2STR(value));
}
std::string INT2COMMASTR(long value) {
    return MAKECOMMASTR(INT2STR(value));
}
std::string INT2COMMASTR(long long value) {
    return MAKECOMMASTR(INT2STR(value));
}

// The sign is set aside so that it does not count as a digit. "-1234567" leaves seven digits, 7 %
// 3 = 1, hence "-1,234,567"; "123456" gives 0, so the first group takes three: "123,456".
std::string MAKECOMMASTR(std::string digits) {
    std::string sign;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        sign = digits.substr(0, 1);
        digits.erase(0, 1);
    }
    if (digits.size() <= 3)
        return sign + digits;
    std::string result = sign;
    std::size_t first = digits.size() % 3;
    if (first == 0)
        first = 3;
    result.append(digits, 0, first);
    for (std::size_t at = first; at < digits.size(); at += 3) {
        result.push_back(',');
        result.append(digits, at, 3);
    }
    return result;
}
