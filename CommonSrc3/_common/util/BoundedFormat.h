// printf-style formatting with a bound on the output: longer output is cut,
// never written past a buffer. `formatAtMost` is the one formatter; the
// fixed-size forms here, `StrUtil::format` and the screens' `makeStringFormat`
// differ only in their bound.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// At most 63 characters.
std::string FORMAT_STR64(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// At most 1023 characters.
std::string FORMAT_STR1024(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The text fmt makes of args, cut to maxLength characters. A null format or
// an encoding error gives "". args is consumed, as by vsnprintf.
std::string formatAtMost(std::size_t maxLength, const char* fmt, va_list args);
