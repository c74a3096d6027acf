// printf-style formatting into fixed-size buffers: output longer than the
// buffer is cut, never written past it.
#pragma once

#include <cstdarg>
#include <string>

// At most 63 characters.
std::string FORMAT_STR64(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// At most 1023 characters.
std::string FORMAT_STR1024(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Formats into buffer (capacity bytes, at least 1) and returns the text,
// cut to capacity - 1 characters. A null format or an encoding error gives "".
std::string formatBounded(char* buffer, std::size_t capacity, const char* fmt, va_list args);
