/*
 * Passes printf-style arguments on as a va_list to formatAtMost, together with the length cap.
 */
#include "scenes/StringFormat.h"

#include <cstdarg>

#include "CommonSrc3/_common/util/BoundedFormat.h"

std::string makeStringFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatAtMost(kMaxFormattedLength, fmt, args);
    va_end(args);
    return text;
}
