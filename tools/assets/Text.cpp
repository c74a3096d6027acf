/*
 * Turns UTF-8 strings into coverage masks and paints them onto images. initText must run first: it
 * asks fontconfig for a file for each script and weight and keeps the answers in faces. textMask
 * then picks the script from the text, gets a font that is opened on first use and kept in
 * openFonts, and copies the rendered alpha into a Mask. drawText places that mask, with a blurred
 * copy beneath it as shadow. shutdownText closes the cached fonts and ends both libraries.
 */
#include "tools/assets/Text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

namespace qzart {

namespace {

// A face file and the face's index inside it (collections hold several).
struct FaceFile {
    // Empty when fontconfig gave no file; initText treats that as a missing font.
    std::string path;
    int index = 0;
};

// Latin text in DejaVu Sans; hangul in the Korean and kana or ideographs in
// the Japanese cut of Noto Sans CJK, each script in its own letterforms.
enum class Script { Latin, Korean, Japanese };

// The first index is the numeric value of Script, so the enum's order must match the pattern and
// package tables in initText.
FaceFile faces[3][2];  // [script][bold]
// Keyed by size, bold and script. The map owns the fonts until shutdownText.
std::map<std::tuple<int, int, int>, TTF_Font*> openFonts;

FaceFile findFont(const char* pattern) {
    FaceFile face;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat == nullptr)
        return face;
    // Both substitutions must come before the match: they apply the configured rules and fill in
    // the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        // The string belongs to match, so it is copied into path before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            face.path = reinterpret_cast<char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            face.index = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return face;
}

// The face a text asks for: the first hangul, kana or ideograph decides.
Script scriptOf(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask on the next line keeps its
        // payload bits. For EA B0 80, extra is 2, the payload is 0xA, and the two following bytes
        // build 0x2B0 and then 0xAC00, a hangul syllable.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : 3;
        std::uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += static_cast<std::size_t>(extra) + 1;
        if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
            (cp >= 0xAC00 && cp <= 0xD7AF))
            return Script::Korean;
        // Ideographs count as Japanese, so a Korean text that opens with one is set in the
        // Japanese cut.
        if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF))
            return Script::Japanese;
    }
    return Script::Latin;
}

TTF_Font* font(int size, Weight weight, Script script) {
    const int bold = weight == Weight::Bold ? 1 : 0;
    auto key = std::make_tuple(size, bold, static_cast<int>(script));
    auto it = openFonts.find(key);
    if (it != openFonts.end())
        return it->second;
    const FaceFile& face = faces[static_cast<int>(script)][bold];
    TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (f != nullptr)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so later calls get null at once without trying the file
    // again.
    openFonts[key] = f;
    return f;
}

}  // namespace

bool initText() {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "qz-assets: SDL_ttf: %s\n", TTF_GetError());
        return false;
    }
    FcInit();
    const char* const patterns[3][2] = {
        {"DejaVu Sans:style=Book", "DejaVu Sans:style=Bold"},
        {"Noto Sans CJK KR:style=Regular", "Noto Sans CJK KR:style=Bold"},
        {"Noto Sans CJK JP:style=Regular", "Noto Sans CJK JP:style=Bold"},
    };
    const char* const packages[3] = {"fonts-dejavu-core", "fonts-noto-cjk", "fonts-noto-cjk"};
    for (int script = 0; script < 3; ++script) {
        for (int bold = 0; bold < 2; ++bold) {
            faces[script][bold] = findFont(patterns[script][bold]);
            // fontconfig answers its best match even for a family it lacks:
            // the titles would then come out in another script's face.
            if (faces[script][bold].path.empty() ||
                (script > 0 && faces[script][bold].path.find("NotoSansCJK") == std::string::npos)) {
                std::fprintf(stderr, "qz-assets: no %s found through fontconfig (install %s)\n",
                             patterns[script][bold], packages[script]);
                return false;
            }
        }
    }
    return true;
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes after the loop.
// Clearing the map keeps later lookups from finding closed fonts.
void shutdownText() {
    for (auto& [key, f] : openFonts)
        if (f != nullptr)
            TTF_CloseFont(f);
    openFonts.clear();
    TTF_Quit();
    FcFini();
}

// Returns a mask of width 0 for empty text, a font or rendering failure, or text without ink, so
// callers test w.
Mask textMask(const std::string& text, int pixelSize, Weight weight) {
    Mask m;
    TTF_Font* f = font(pixelSize, weight, scriptOf(text));
    if (f == nullptr || text.empty())
        return m;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr)
        return m;
    // This format fixes the byte order as R, G, B, A on every platform, so alpha is always the
    // fourth byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (rgba == nullptr)
        return m;
    // Starting with x0 past x1 means a surface without ink leaves them crossed, and the mask stays
    // empty.
    int x0 = rgba->w, x1 = -1;
    const auto* bytes = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (bytes[y * rgba->pitch + x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    if (x1 >= x0) {
        m.w = x1 - x0 + 1;
        // The full line height is kept, so texts of one font and size share a baseline when drawn
        // at the same cy.
        m.h = rgba->h;
        m.v.resize(static_cast<std::size_t>(m.w) * m.h);
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                m.v[y * m.w + x] = bytes[y * rgba->pitch + (x + x0) * 4 + 3] / 255.f;
    }
    SDL_FreeSurface(rgba);
    return m;
}

void drawText(Image& img, const std::string& text, int pixelSize, Weight weight, float cx, float cy,
              const Paint& paint, float shadowAlpha, int shadowBlur, int shadowDy) {
    Mask m = textMask(text, pixelSize, weight);
    if (m.w == 0)
        return;
    // Rounds to a whole pixel so the mask is copied without resampling: cx = 100 with a 31 px wide
    // mask starts at 85.
    int x = static_cast<int>(cx - m.w * 0.5f + 0.5f);
    int y = static_cast<int>(cy - m.h * 0.5f + 0.5f);
    if (shadowAlpha > 0.f) {
        // The blur adds shadowBlur pixels on each side, which the offsets below take back before
        // shadowDy moves the shadow down. It is painted first so that the text lies on top.
        Mask sh = blurred(m, shadowBlur);
        img.fillMask(sh, x - shadowBlur, y - shadowBlur + shadowDy, solid({0, 0, 0, 1}), shadowAlpha);
    }
    img.fillMask(m, x, y, paint);
}

}  // namespace qzart
