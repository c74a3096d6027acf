/*
 * Formats printf-style text into a caller's buffer or a local one and returns it as a string of
 * its own.
 */
#include "CommonSrc3/_common/util/BoundedFormat.h"

#include <cstdio>

std::string formatBounded(char* buffer, std::size_t capacity, const char* fmt, va_list args) {
    if (buffer == nullptr || capacity == 0 || fmt == nullptr)
        return {};
    const int written = std::vsnprintf(buffer, capacity, fmt, args);
    if (written < 0)
        return {};
    const std::size_t wanted = static_cast<std::size_t>(written);
    // vsnprintf reports the length it wanted, not what it wrote. With a capacity of 64, a wanted
    // 100 gives 63, as the last byte holds the terminator.
    const std::size_t length = wanted < capacity ? wanted : capacity - 1;
    return std::string(buffer, length);
}

std::string FORMAT_STR64(const char* fmt, ...) {
    char buffer[64];
    va_list args;
    va_start(args, fmt);
    std::string text = formatBounded(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return text;
}

std::string FORMAT_STR1024(const char* fmt, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    std::string text = formatBounded(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return text;
}
