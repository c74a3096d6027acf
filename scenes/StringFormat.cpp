/*
 * Formats in two passes, one to measure and one to write into a buffer of that size, capped at
 * kMaxFormattedLength.
 */
#include "scenes/StringFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

std::string makeStringFormat(const char* fmt, ...) {
    if (fmt == nullptr) {
        return {};
    }
    va_list args;
    va_start(args, fmt);
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // writing pass.
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (needed < 0) {
        va_end(args);
        return {};
    }
    const std::size_t length = std::min(static_cast<std::size_t>(needed), kMaxFormattedLength);
    std::vector<char> buffer(length + 1, '\0');
    const int written = std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    va_end(args);
    if (written < 0) {
        return {};
    }
    return std::string(buffer.data(), length);
}
