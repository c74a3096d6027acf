// String operations on byte strings. Positions are byte offsets; "not found"
// is -1. Only the ASCII letters take part in case changes.
#pragma once

#include <string>
#include <vector>

class StrUtil {
  public:
    StrUtil() = delete;

    // printf-style formatting, cut at 102399 characters (what a buffer of
    // kFormatBufferSize bytes holds). Each call has its own buffer, so it is
    // safe on any thread.
    static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static constexpr std::size_t kFormatBufferSize = 102400;

    static std::string ToLower(const std::string& s);
    static std::string ToUpper(const std::string& s);

    static int FindStrPos(const std::string& s, const char* text);
    static int FindCharPos(const std::string& s, char c);
    static int ReverseFindCharPos(const std::string& s, char c);
    static int ReverseFindStrPos(const std::string& s, const char* text);

    // Out-of-range counts and positions are clipped to the string.
    static std::string Left(const std::string& s, int n);
    static std::string Mid(const std::string& s, int from, int n);
    static std::string Right(const std::string& s, int n);

    static bool isPrefix(const std::string& s, const std::string& prefix);
    static bool isPostfix(const std::string& s, const std::string& postfix);

    // n separators give n + 1 pieces, empty ones included.
    static std::vector<std::string> getTokens(std::string s, char sep);
    // Replaces every occurrence, searching on after each inserted text, so a
    // replacement that contains `find` is not replaced again.
    static std::string ReplaceString(const std::string& src, const std::string& find,
                                     const std::string& repl);

    static std::string Trim(const std::string& s);
    static std::string TrimLeft(const std::string& s);
    static std::string TrimRight(const std::string& s);

    static bool IsOnlyAlphabet(const std::string& s);

    // File name parts. A dot only counts as the start of an extension when
    // it stands in the last path component and is not its first character.
    static std::string getExtention(const std::string& s);
    static std::string getOnlyFileName(const std::string& s);
    static std::string removeExtention(const std::string& s);
};
