// printf-style formatting into a string for titles, counters and result
// lines.
#pragma once

#include <cstddef>
#include <string>

// Longer output is cut here; the game's texts are far shorter.
inline constexpr std::size_t kMaxFormattedLength = 16 * 1024;

// The formatted text, at most kMaxFormattedLength characters; empty for a
// null format or one that fails to format.
std::string makeStringFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
