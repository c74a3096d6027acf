/*
 * Finds two font files through fontconfig, opens them per size on demand and turns strings into
 * coverage masks. initText must succeed before text is drawn, as it sets the paths that font opens
 * from; shutdownText closes whatever was opened. Drawing goes from drawText through textMask to
 * the cached font, and an unopened font or text without visible pixels yields an empty mask, which
 * draws nothing.
 */
#include "tools/assets/Text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace qzart {

namespace {

std::string regularPath, boldPath;
std::map<std::pair<int, int>, TTF_Font*> openFonts;

std::string findFont(const char* pattern) {
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat == nullptr)
        return path;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        // The string belongs to match, so it is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

TTF_Font* font(int size, Weight weight) {
    auto key = std::make_pair(size, weight == Weight::Bold ? 1 : 0);
    auto it = openFonts.find(key);
    if (it != openFonts.end())
        return it->second;
    const std::string& path = weight == Weight::Bold ? boldPath : regularPath;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (f != nullptr)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A null result is cached too, so a size that failed to open is not retried until shutdownText
    // clears the map.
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
    regularPath = findFont("DejaVu Sans:style=Book");
    boldPath = findFont("DejaVu Sans:style=Bold");
    if (regularPath.empty() || boldPath.empty()) {
        std::fprintf(stderr,
                     "qz-assets: no sans font found through fontconfig (install fonts-dejavu-core)\n");
        return false;
    }
    return true;
}

void shutdownText() {
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, f] : openFonts)
        if (f != nullptr)
            TTF_CloseFont(f);
    openFonts.clear();
    TTF_Quit();
    FcFini();
}

Mask textMask(const std::string& text, int pixelSize, Weight weight) {
    Mask m;
    TTF_Font* f = font(pixelSize, weight);
    if (f == nullptr || text.empty())
        return m;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s == nullptr)
        return m;
    // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on any host; rows
    // are pitch bytes apart, which may exceed w * 4.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (rgba == nullptr)
        return m;
    int x0 = rgba->w, x1 = -1;
    const auto* bytes = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (bytes[y * rgba->pitch + x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    // x1 stays -1 when no pixel has any alpha, as for a single space, and the mask keeps zero
    // size.
    if (x1 >= x0) {
        m.w = x1 - x0 + 1;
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
    int x = static_cast<int>(cx - m.w * 0.5f + 0.5f);
    int y = static_cast<int>(cy - m.h * 0.5f + 0.5f);
    if (shadowAlpha > 0.f) {
        Mask sh = blurred(m, shadowBlur);
        // blurred adds shadowBlur pixels on every side, so moving back by that much realigns the
        // shadow with the text: with x = 80 and blur 3 it starts at 77.
        img.fillMask(sh, x - shadowBlur, y - shadowBlur + shadowDy, solid({0, 0, 0, 1}), shadowAlpha);
    }
    img.fillMask(m, x, y, paint);
}

}  // namespace qzart
