/*
 * Searches, slices, splits, trims and takes apart byte strings, sharing no state and returning
 * fresh values. The four position searches pass through toPos, which turns npos into -1.
 * getExtention and removeExtention both rely on extensionDot, so they agree on where a name ends.
 */
#include "CommonSrc3/_common/util/StrUtil.h"

#include <cctype>
#include <cstdarg>
#include <cstring>

#include "CommonSrc3/_common/util/BoundedFormat.h"

namespace {

int toPos(std::string::size_type pos) {
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

bool isSpace(char c) {
    // isspace is undefined for negative values other than EOF, and plain char may be signed, so
    // bytes from 0x80 up need the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Position of the dot that starts the extension, or npos.
std::string::size_type extensionDot(const std::string& s) {
    const auto dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return std::string::npos;
    const auto slash = s.rfind('/');
    // A dot before the last slash belongs to a folder, and one right after it starts a dot file:
    // "a.b/c" and "dir/.rc" have no extension, while "dir/x.tar.gz" has "gz".
    if (slash != std::string::npos && (dot < slash || dot == slash + 1))
        return std::string::npos;
    return dot;
}

}  // namespace

std::string StrUtil::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // formatAtMost counts characters without the terminator, hence one less than the buffer size.
    std::string text = formatAtMost(kFormatBufferSize - 1, fmt, args);
    va_end(args);
    return text;
}

std::string StrUtil::ToLower(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        // Comparing ranges instead of calling tolower keeps the locale out and leaves the bytes of
        // UTF-8 sequences untouched.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string StrUtil::ToUpper(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

int StrUtil::FindStrPos(const std::string& s, const char* text) {
    // A null text counts as not found, since find must not be given a null pointer; an empty text
    // is found at 0.
    return text == nullptr ? -1 : toPos(s.find(text));
}

int StrUtil::FindCharPos(const std::string& s, char c) {
    return toPos(s.find(c));
}

int StrUtil::ReverseFindCharPos(const std::string& s, char c) {
    return toPos(s.rfind(c));
}

int StrUtil::ReverseFindStrPos(const std::string& s, const char* text) {
    return text == nullptr ? -1 : toPos(s.rfind(text));
}

std::string StrUtil::Left(const std::string& s, int n) {
    // Negative counts are caught before the cast, which would make them huge; substr itself clips
    // a count that is too large.
    if (n <= 0)
        return {};
    return s.substr(0, static_cast<std::size_t>(n));
}

std::string StrUtil::Mid(const std::string& s, int from, int n) {
    if (from < 0)
        from = 0;
    // substr throws when the start lies past the end, so that case returns early. A negative start
    // moves to 0 without shortening n: Mid("abcd", -2, 3) gives "abc".
    if (n <= 0 || static_cast<std::size_t>(from) >= s.size())
        return {};
    return s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n));
}

std::string StrUtil::Right(const std::string& s, int n) {
    if (n <= 0)
        return {};
    const std::size_t count = static_cast<std::size_t>(n);
    // Without the size comparison the subtraction would wrap around for a count longer than the
    // string.
    return count >= s.size() ? s : s.substr(s.size() - count);
}

bool StrUtil::isPrefix(const std::string& s, const std::string& prefix) {
    return s.starts_with(prefix);
}

bool StrUtil::isPostfix(const std::string& s, const std::string& postfix) {
    return s.ends_with(postfix);
}

std::vector<std::string> StrUtil::getTokens(std::string s, char sep) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string::npos) {
            // The rest after the last separator is stored even when empty, so "a,,b" gives "a", ""
            // and "b", and an empty string gives one empty piece.
            pieces.push_back(s.substr(start));
            return pieces;
        }
        pieces.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string StrUtil::ReplaceString(const std::string& src, const std::string& find, const std::string& repl) {
    // An empty pattern matches without moving start forward, so the loop below would never end.
    if (find.empty())
        return src;
    std::string out;
    out.reserve(src.size());
    std::size_t start = 0;
    for (std::size_t at = src.find(find); at != std::string::npos; at = src.find(find, start)) {
        out.append(src, start, at - start);
        out += repl;
        // Matches do not overlap, because the search resumes behind the one just replaced: "aaa"
        // with "aa" to "b" gives "ba".
        start = at + find.size();
    }
    out.append(src, start, std::string::npos);
    return out;
}

std::string StrUtil::TrimLeft(const std::string& s) {
    std::size_t first = 0;
    while (first < s.size() && isSpace(s[first])) ++first;
    return s.substr(first);
}

std::string StrUtil::TrimRight(const std::string& s) {
    std::size_t end = s.size();
    while (end > 0 && isSpace(s[end - 1])) --end;
    return s.substr(0, end);
}

std::string StrUtil::Trim(const std::string& s) {
    return TrimLeft(TrimRight(s));
}

bool StrUtil::IsOnlyAlphabet(const std::string& s) {
    for (char c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    // An empty string also ends here and gives true.
    return true;
}

std::string StrUtil::getExtention(const std::string& s) {
    const auto dot = extensionDot(s);
    // A trailing dot gives the same "" as no dot at all, though removeExtention still cuts it:
    // "name." becomes "name".
    return dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

std::string StrUtil::getOnlyFileName(const std::string& s) {
    const auto slash = s.rfind('/');
    // A slash at position 0 is treated like none, so "/a" comes back whole; "dir/" gives "".
    if (slash == std::string::npos || slash == 0)
        return s;
    return s.substr(slash + 1);
}

std::string StrUtil::removeExtention(const std::string& s) {
    const auto dot = extensionDot(s);
    return dot == std::string::npos ? s : s.substr(0, dot);
}
