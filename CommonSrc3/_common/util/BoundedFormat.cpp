/*
 * Formatting takes two passes over the same arguments, one to measure and one to write, so the
 * result string is sized before any text is stored. The two fixed-size forms only collect their
 * arguments and pass a bound of 63 or 1023.
 */
#include "CommonSrc3/_common/util/BoundedFormat.h"

#include <algorithm>
#include <cstdio>

std::string formatAtMost(std::size_t maxLength, const char* fmt, va_list args) {
    if (fmt == nullptr)
        return {};
    // Measured first, so the buffer is as large as the text and no larger.
    va_list measure;
    // A va_list is used up by vsnprintf, so the measuring pass gets a copy and args stays fresh
    // for the writing pass.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (needed < 0)
        return {};
    const std::size_t length = std::min(static_cast<std::size_t>(needed), maxLength);
    // The extra byte takes the terminator that vsnprintf writes; the resize below drops it again.
    std::string text(length + 1, '\0');
    if (std::vsnprintf(text.data(), text.size(), fmt, args) < 0)
        return {};
    text.resize(length);
    return text;
}

std::string FORMAT_STR64(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatAtMost(63, fmt, args);
    va_end(args);
    return text;
}

std::string FORMAT_STR1024(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatAtMost(1023, fmt, args);
    va_end(args);
    return text;
}
