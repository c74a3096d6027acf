// Reading the string files: one entry per line, "KEY" = "text";. The parser
// never fails; a line it cannot read is left out.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// Transparent comparison, so lookups by a plain C string need no copy.
using LocalizedStringTable = std::map<std::string, std::string, std::less<>>;

struct LocalizedEntry {
    std::string key;
    std::string text;
};

// One line, without its line feed. False for a line that holds no entry: a
// comment mark ("/*", "//" or "*/") anywhere, no "=", or an empty key.
bool parseLocalizedLine(std::string_view line, LocalizedEntry& entry);

// Every line of a whole file into `table`; a later entry with the same key
// replaces an earlier one. Lines may end in "\r\n", and a leading UTF-8 byte
// order mark is ignored, so files saved by any editor read the same.
void parseLocalizedText(std::string_view text, LocalizedStringTable& table);
