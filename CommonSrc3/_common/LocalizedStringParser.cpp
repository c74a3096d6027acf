#include "CommonSrc3/_common/LocalizedStringParser.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view trimFront(std::string_view s, char c) {
    while (!s.empty() && s.front() == c) {
        s.remove_prefix(1);
    }
    return s;
}

std::string_view trimBack(std::string_view s, char c) {
    while (!s.empty() && s.back() == c) {
        s.remove_suffix(1);
    }
    return s;
}

// Backslash + "n" is the files' way of writing a line break.
std::string unescapeLineBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

}  // namespace

bool parseLocalizedLine(std::string_view line, LocalizedEntry& entry) {
    // Comments are not parsed, only recognised: the whole line goes, which is
    // why no text may hold these pairs (a web address, for instance).
    for (std::string_view mark : {"/*", "//", "*/"}) {
        if (line.find(mark) != std::string_view::npos) {
            return false;
        }
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    // The character before "=" is the blank or closing quote of the format
    // and never part of the key.
    std::string_view key = line.substr(0, eq == 0 ? 0 : eq - 1);
    key = trimBack(trimFront(trimBlanks(key), '"'), '"');
    if (key.empty()) {
        return false;
    }
    std::string_view text = trimFront(trimBlanks(line.substr(eq + 1)), '"');
    text = trimBack(trimBack(text, ';'), '"');
    entry.key.assign(key);
    entry.text = unescapeLineBreaks(text);
    return true;
}

void parseLocalizedText(std::string_view text, LocalizedStringTable& table) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    LocalizedEntry entry;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (parseLocalizedLine(line, entry)) {
            table.insert_or_assign(std::move(entry.key), std::move(entry.text));
        }
    }
}
