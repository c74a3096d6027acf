// Captions for the screenshot pages, drawn with the same sans family as the
// pictures (found through fontconfig, rendered by SDL2_ttf).
#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/drawing/Texture2D.h"
#include "engine/nodes/Sprite.h"

namespace media_test {

// Looked up once, in a configuration of our own, so that nothing of
// fontconfig's global state is left behind for the leak checker.
inline std::string sansBoldPath() {
    static const std::string found = [] {
        std::string path;
        FcConfig* config = FcInitLoadConfigAndFonts();
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Bold"));
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                path = reinterpret_cast<char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
        FcConfigDestroy(config);
        return path;
    }();
    return found;
}

// A sprite showing `text` in white at `size` pixels; null when no font works.
inline qz::Sprite* textSprite(const std::string& text, int size) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        return nullptr;
    TTF_Font* font = TTF_OpenFont(sansBoldPath().c_str(), size);
    if (font == nullptr)
        return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (s == nullptr)
        return nullptr;
    qz::Texture2D* t = qz::Texture2D::createWithSurface(s);
    SDL_FreeSurface(s);
    return t != nullptr ? qz::Sprite::createWithTexture(t) : nullptr;
}

}  // namespace media_test
