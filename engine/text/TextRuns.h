// Text in two faces: the one a screen chose and, for the characters it
// lacks, the CJK-capable fallback. The text is cut into runs, each drawn in
// its own face, and laid out (line breaks, wrapping, alignment)
// by hand, since SDL_ttf draws a string in one face only.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qz {

// Next code point of UTF-8 text from byte i (advanced past it); malformed
// bytes read as U+FFFD.
std::uint32_t nextCodePoint(const std::string& text, std::size_t& i);

// Bytes [begin, end) of the text, in the fallback face or the main one.
struct TextRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool fallback = false;
};

// Characters the main face has stay in it, the others go to the fallback.
// Spaces and line breaks carry no face of their own: they join the run
// before them (the main face at the start).
std::vector<TextRun> splitFontRuns(const std::string& text,
                                   const std::function<bool(std::uint32_t)>& mainHas);

// The text drawn white on transparent, runs in their faces on the main
// face's baseline, each line as tall as a line of the main face alone.
// wrapWidth > 0 (pixels) breaks lines where the language allows
// (engine/text/LineBreaks.h), or inside a word too long for a line; align is one of TTF_WRAPPED_ALIGN_*. Null
// when nothing could be drawn. Caller frees.
SDL_Surface* renderFontRuns(TTF_Font* main, TTF_Font* fallback, const std::string& text,
                            const std::vector<TextRun>& runs, int wrapWidth, int align);

}  // namespace qz
