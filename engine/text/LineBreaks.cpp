#include "engine/text/LineBreaks.h"

#include <algorithm>

namespace qz {

namespace {

bool isSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == '\r' || cp == 0x3000;
}

// Never at the start of a line: closing brackets and punctuation, small
// kana, iteration marks, the prolonged sound mark and the dashes that
// belong to the character before.
bool noLineStart(std::uint32_t cp) {
    static constexpr char32_t kChars[] =
        U")]},.!?:;%'"
        U"\"\u2019\u201D\u2026\u2025\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019"
        U"\u301C\u301F\u303B\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096\u309D"
        U"\u309E"
        U"\u30A0\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD"
        U"\u30FE"
        U"\u31F0\u31F1\u31F2\u31F3\u31F4\u31F5\u31F6\u31F7\u31F8\u31F9\u31FA\u31FB\u31FC\u31FD\u31FE\u31FF"
        U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E\uFF60\uFF61\uFF63\uFF64\uFF65"
        U"\uFF67\uFF68\uFF69\uFF6A\uFF6B\uFF6C\uFF6D\uFF6E\uFF6F\uFF70";
    return std::find(std::begin(kChars), std::end(kChars) - 1, static_cast<char32_t>(cp)) !=
           std::end(kChars) - 1;
}

// Never at the end of a line: opening brackets and quotes.
bool noLineEnd(std::uint32_t cp) {
    static constexpr char32_t kChars[] =
        U"([{"
        U"\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
    return std::find(std::begin(kChars), std::end(kChars) - 1, static_cast<char32_t>(cp)) !=
           std::end(kChars) - 1;
}

// May the line break before text[i] (0 < i < size)?
bool breakBefore(const std::vector<std::uint32_t>& text, std::size_t i) {
    if (isSpace(text[i])) {
        return true;
    }
    return !isSpace(text[i - 1]) && mayBreakBetween(text[i - 1], text[i]);
}

// Lines filled as far as they go. `forced` counts the cuts made inside a
// word because no break fitted.
std::vector<LineSpan> greedy(const std::vector<std::uint32_t>& text,
                             const std::function<int(std::size_t, std::size_t)>& width, int wrap,
                             int& forced) {
    const std::size_t n = text.size();
    std::vector<LineSpan> out;
    forced = 0;
    std::size_t start = 0;
    while (start < n) {
        std::size_t end = start + 1;
        while (end < n && width(start, end + 1) <= wrap) {
            ++end;
        }
        std::size_t cut = end;
        if (end < n) {
            // The last break at or before the first character that did not
            // fit; none (one long word): cut where the line is full.
            std::size_t i = end;
            while (i > start && !breakBefore(text, i)) {
                --i;
            }
            if (i > start) {
                cut = i;
            } else {
                ++forced;
            }
        }
        std::size_t last = cut;
        while (last > start && isSpace(text[last - 1])) {
            --last;
        }
        out.push_back({start, last});
        std::size_t next = cut;
        while (next < n && isSpace(text[next])) {
            ++next;
        }
        start = next;
    }
    return out;
}

}  // namespace

bool breaksAnywhere(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FDF) ||  // radicals
           (cp >= 0x3000 && cp <= 0x303F) ||  // CJK symbols and punctuation
           (cp >= 0x3040 && cp <= 0x30FF) ||  // kana
           (cp >= 0x31F0 && cp <= 0x31FF) ||  // small katakana
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);  // full-width and half-width forms
}

bool isHangul(std::uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF);
}

bool needsCjkBreaking(const std::vector<std::uint32_t>& text) {
    return std::any_of(text.begin(), text.end(),
                       [](std::uint32_t cp) { return breaksAnywhere(cp) || isHangul(cp); });
}

bool mayBreakBetween(std::uint32_t before, std::uint32_t after) {
    if (!breaksAnywhere(before) && !breaksAnywhere(after)) {
        return false;
    }
    return !noLineStart(after) && !noLineEnd(before);
}

std::vector<LineSpan> breakLines(const std::vector<std::uint32_t>& text,
                                 const std::function<int(std::size_t, std::size_t)>& width, int wrap) {
    if (text.empty()) {
        return {LineSpan{}};
    }
    if (wrap <= 0 || width(0, text.size()) <= wrap) {
        return {LineSpan{0, text.size()}};
    }
    int forced = 0;
    std::vector<LineSpan> lines = greedy(text, width, wrap, forced);
    if (!needsCjkBreaking(text) || lines.size() < 2) {
        return lines;
    }
    const LineSpan& tail = lines.back();
    if (width(tail.begin, tail.end) * 3 >= wrap) {
        return lines;
    }
    // A dangling tail: the narrowest measure that still needs no more lines,
    // and cuts no more words, spreads the text evenly over them.
    int lo = 1;
    int hi = wrap;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        int cuts = 0;
        if (greedy(text, width, mid, cuts).size() <= lines.size() && cuts <= forced) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return greedy(text, width, hi, forced);
}

}  // namespace qz
