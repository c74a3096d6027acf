#include "engine/text/TextRuns.h"

#include <algorithm>

#include "engine/text/LineBreaks.h"

namespace qz {

namespace {

bool isSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == '\r' || cp == '\n';
}

// One character of a line and the face it is drawn in.
struct Cell {
    std::size_t begin;  // bytes of the text
    std::size_t end;
    bool space;
    bool fallback;
};

using Line = std::vector<Cell>;

class Layout {
  public:
    Layout(TTF_Font* main, TTF_Font* fallback, const std::string& text)
        : main_(main), fallback_(fallback), text_(text) {}

    TTF_Font* face(bool fallback) const { return fallback ? fallback_ : main_; }

    // Width in pixels of cells [from, to), each stretch of one face measured
    // as a whole so that its kerning counts.
    int width(const Line& line, std::size_t from, std::size_t to) const {
        int total = 0;
        forEachStretch(line, from, to, [&](bool fallback, const std::string& part) {
            int w = 0;
            if (TTF_SizeUTF8(face(fallback), part.c_str(), &w, nullptr) == 0) {
                total += w;
            }
        });
        return total;
    }

    template <typename F>
    void forEachStretch(const Line& line, std::size_t from, std::size_t to, F f) const {
        std::size_t i = from;
        while (i < to) {
            std::size_t j = i + 1;
            while (j < to && line[j].fallback == line[i].fallback) {
                ++j;
            }
            f(line[i].fallback, text_.substr(line[i].begin, line[j - 1].end - line[i].begin));
            i = j;
        }
    }

  private:
    TTF_Font* main_;
    TTF_Font* fallback_;
    const std::string& text_;
};

// Cuts one line of cells into lines no wider than wrap (when wrap > 0), where
// the language allows a break (engine/text/LineBreaks.h). Spaces at a break are
// dropped.
std::vector<Line> wrapLine(const Layout& layout, const Line& line, int wrap, const std::string& text) {
    if (wrap <= 0 || layout.width(line, 0, line.size()) <= wrap) {
        return {line};
    }
    std::vector<std::uint32_t> codePoints;
    codePoints.reserve(line.size());
    for (const Cell& cell : line) {
        std::size_t i = cell.begin;
        codePoints.push_back(nextCodePoint(text, i));
    }
    std::vector<Line> out;
    const auto measure = [&](std::size_t from, std::size_t to) { return layout.width(line, from, to); };
    for (const LineSpan& span : breakLines(codePoints, measure, wrap)) {
        out.emplace_back(line.begin() + static_cast<std::ptrdiff_t>(span.begin),
                         line.begin() + static_cast<std::ptrdiff_t>(span.end));
    }
    return out;
}

}  // namespace

std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        return 0xFFFD;
    }
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) {
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::vector<TextRun> splitFontRuns(const std::string& text,
                                   const std::function<bool(std::uint32_t)>& mainHas) {
    std::vector<TextRun> runs;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t begin = i;
        const std::uint32_t cp = nextCodePoint(text, i);
        const bool fallback = isSpace(cp) ? (!runs.empty() && runs.back().fallback) : !mainHas(cp);
        if (!runs.empty() && runs.back().fallback == fallback) {
            runs.back().end = i;
        } else {
            runs.push_back({begin, i, fallback});
        }
    }
    return runs;
}

SDL_Surface* renderFontRuns(TTF_Font* main, TTF_Font* fallback, const std::string& text,
                            const std::vector<TextRun>& runs, int wrapWidth, int align) {
    if (main == nullptr || fallback == nullptr || runs.empty()) {
        return nullptr;
    }
    const Layout layout(main, fallback, text);
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        for (std::size_t i = run.begin; i < run.end;) {
            const std::size_t begin = i;
            const std::uint32_t cp = nextCodePoint(text, i);
            if (cp == '\n') {
                lines.emplace_back();
            } else if (cp != '\r') {
                lines.back().push_back({begin, i, isSpace(cp), run.fallback});
            }
        }
    }
    std::vector<Line> wrapped;
    for (const Line& line : lines) {
        for (Line& part : wrapLine(layout, line, wrapWidth, text)) {
            wrapped.push_back(std::move(part));
        }
    }
    // Every line has the main face's height and baseline, whatever faces
    // its characters take, so that a Korean or Japanese text sits where a
    // Latin one does; the CJK face's taller line only adds empty room above
    // and below its ink, which fits inside the Latin face's ascent and
    // descent.
    const int ascent = TTF_FontAscent(main);
    const int lineSkip = TTF_FontLineSkip(main);
    std::vector<int> widths;
    int width = 0;
    for (const Line& line : wrapped) {
        widths.push_back(layout.width(line, 0, line.size()));
        width = std::max(width, widths.back());
    }
    const int height = lineSkip * static_cast<int>(wrapped.size());
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) {
        return nullptr;
    }
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t n = 0; n < wrapped.size(); ++n) {
        int x = align == TTF_WRAPPED_ALIGN_CENTER  ? (width - widths[n]) / 2
                : align == TTF_WRAPPED_ALIGN_RIGHT ? width - widths[n]
                                                   : 0;
        const int top = static_cast<int>(n) * lineSkip;
        layout.forEachStretch(
            wrapped[n], 0, wrapped[n].size(), [&](bool inFallback, const std::string& part) {
                TTF_Font* font = layout.face(inFallback);
                SDL_Surface* piece =
                    TTF_RenderUTF8_Blended(font, part.c_str(), SDL_Color{255, 255, 255, 255});
                if (piece == nullptr) {
                    return;
                }
                // Stretches sit side by side and never overlap: copy, not blend,
                // so the soft edges keep their own alpha. Only the part inside
                // its own line is copied: a taller face's empty room would
                // wipe out the ink of the line above or below.
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
                const int shift = ascent - TTF_FontAscent(font);
                SDL_Rect from{0, std::max(0, -shift), piece->w, 0};
                from.h = std::min(piece->h - from.y, lineSkip - std::max(0, shift));
                SDL_Rect at{x, top + std::max(0, shift), piece->w, from.h};
                if (from.h > 0) {
                    SDL_BlitSurface(piece, &from, out, &at);
                }
                x += piece->w;
                SDL_FreeSurface(piece);
            });
    }
    return out;
}

}  // namespace qz
