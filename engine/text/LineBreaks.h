// Where a paragraph of text may break into lines. Latin and Korean text
// breaks at spaces; Japanese and Chinese text between any two characters,
// except that closing punctuation, small kana and the prolonged sound mark
// never start a line and opening brackets never end one (kinsoku). A CJK
// paragraph whose last line would be a short tail is balanced instead, so
// that no "か？" hangs alone under a full line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace qz {

// A line of a paragraph: code points [begin, end), spaces at the break left
// out.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Characters a line may break before or after without a space: kana,
// ideographs, CJK punctuation and full-width forms.
bool breaksAnywhere(std::uint32_t cp);
// Hangul syllables and jamo: Korean text breaks at spaces, but balances its
// lines as CJK text does.
bool isHangul(std::uint32_t cp);
// Whether the text holds kana, ideographs or hangul, whose lines these rules
// break (SDL_ttf's own wrapping knows only spaces).
bool needsCjkBreaking(const std::vector<std::uint32_t>& text);
// Whether a line may break between two neighbouring characters, neither a
// space.
bool mayBreakBetween(std::uint32_t before, std::uint32_t after);

// Lines of one paragraph (no line feeds in it) no wider than `wrap` where
// the text allows: at the last break that fits, else, for a word longer than
// a line, at the last character that fits. `width(from, to)` measures the
// code points [from, to). wrap <= 0 keeps one line.
std::vector<LineSpan> breakLines(const std::vector<std::uint32_t>& text,
                                 const std::function<int(std::size_t, std::size_t)>& width, int wrap);

}  // namespace qz
