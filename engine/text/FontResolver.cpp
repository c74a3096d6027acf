/*
 * Turns a font name into an opened SDL_ttf font in two cached steps: faces_ maps a name to a file
 * and index, and fonts_ maps that face plus a pixel size to a TTF_Font. The bundled folder is
 * asked first, and fontconfig only when that yields no file. The open methods chain both steps and
 * differ in which face they resolve. Returned pointers belong to fonts_ and stay valid until
 * closeFonts empties both caches.
 */
#include "engine/text/FontResolver.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/FileUtils.h"
#include "engine/text/BundledFonts.h"

#if QZ_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace qz {

namespace {

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, which UTF-8 bytes above 0x7F become where
    // char is signed, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The face remembered under `key`, found by `find` the first time.
template <typename Find>
FontFace remembered(std::map<std::string, FontFace>& faces, const std::string& key, Find find) {
    auto it = faces.find(key);
    if (it != faces.end()) {
        return it->second;
    }
    FontFace face = find();
    // An empty face is stored too, so a failed search is not repeated until faces_ is cleared. By
    // now find may have added entries of its own, as resolveFallback does through
    // resolveSystemFallback.
    faces[key] = face;
    return face;
}

}  // namespace

FontResolver* FontResolver::getInstance() {
    static auto* instance = new FontResolver();
    return instance;
}

// Style words count anywhere in the name, but only a dash cuts the family: "Helvetica-BoldOblique"
// gives Helvetica, bold and italic, while "Arial Bold" is bold with the family left as "Arial
// Bold".
FontRequest FontResolver::parseName(const std::string& name) {
    FontRequest request;
    std::string family = name;
    const std::string low = lower(name);
    request.bold = low.find("bold") != std::string::npos;
    request.italic = low.find("italic") != std::string::npos || low.find("oblique") != std::string::npos;
    if (const auto dash = family.find('-'); dash != std::string::npos) {
        family = family.substr(0, dash);
    }
    std::string key = lower(family);
    // The key serves comparison only, so "Marker Felt" and "MarkerFelt" are one; an unknown family
    // keeps its own spelling.
    std::erase(key, ' ');
    if (key == "helveticaneue" || key == "helvetica" || key == "arial") {
        // fontconfig's metric-compatible stand-in for these families.
        request.family = "Helvetica";
    } else if (key == "markerfelt") {
        // A rounded marker face is not installed; a heavy sans reads alike.
        request.family = "sans-serif";
        request.bold = true;
    } else if (key.empty()) {
        // Reached by an empty name or one that starts with a dash: "-Bold" becomes bold
        // sans-serif.
        request.family = "sans-serif";
    } else {
        request.family = family;
    }
    return request;
}

void FontResolver::useBundledFonts(const FileAccess* files) {
    bundled_ = files;
    faces_.clear();  // the opened fonts stay, keyed by their files
}

const FileAccess& FontResolver::bundledFiles() const {
    return bundled_ != nullptr ? *bundled_ : *FileUtils::getInstance();
}

FontFace FontResolver::match(const FontRequest& request, const char* lang) {
    FontFace face;
#if QZ_FONTCONFIG
    if (FcInit() == FcFalse) {
        return face;
    }
    fcInitialised_ = true;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (lang != nullptr) {
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    }
    // FcFontMatch needs both substitutions done on the pattern first. It then returns the nearest
    // face, not necessarily the family asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    if (found != nullptr) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            // The string belongs to the found pattern, so it is copied before FcPatternDestroy.
            face.file = reinterpret_cast<const char*>(file);
        }
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) {
            face.index = index;
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
#else
    (void)request;
    (void)lang;
#endif
    return face;
}

FontFace FontResolver::resolve(const std::string& name) {
    return remembered(faces_, name, [&] {
        const FontRequest request = parseName(name);
        // Only the weight reaches the bundled lookup; family and slant matter once fontconfig is
        // asked.
        FontFace face = BundledFonts(bundledFiles()).latin(request.bold);
        return face.file.empty() ? match(request, nullptr) : face;
    });
}

FontFace FontResolver::resolveFallback(bool bold) {
    // The control byte keeps this key apart from ordinary font names in the same map. The literal
    // is split because a hex escape takes in the hex digits after it, here the "fa" of "fallback".
    const std::string key = bold ? "\x01"
                                   "fallback-bold"
                                 : "\x01"
                                   "fallback";
    return remembered(faces_, key, [&] {
        FontFace face = BundledFonts(bundledFiles()).cjk(bold);
        return face.file.empty() ? resolveSystemFallback(bold) : face;
    });
}

FontFace FontResolver::resolveSystemFallback(bool bold) {
    const std::string key = bold ? "\x01"
                                   "system-bold"
                                 : "\x01"
                                   "system";
    // fontconfig is asked for Korean: its CJK faces carry kana and the
    // common ideographs too.
    return remembered(faces_, key, [&] { return match({"sans-serif", bold, false}, "ko"); });
}

TTF_Font* FontResolver::open(const FontFace& face, int pixelSize) {
    if (face.file.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const auto key = std::make_pair(face, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    // A failed start of SDL_ttf is not cached, so the next call tries again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    fonts_[key] = font;  // a failure is remembered too
    return font;
}

TTF_Font* FontResolver::openFont(const std::string& name, int pixelSize) {
    return open(resolve(name), pixelSize);
}

TTF_Font* FontResolver::openFallback(const std::string& name, int pixelSize) {
    return open(resolveFallback(parseName(name).bold), pixelSize);
}

TTF_Font* FontResolver::openSystemFallback(const std::string& name, int pixelSize) {
    return open(resolveSystemFallback(parseName(name).bold), pixelSize);
}

// Pointers handed out earlier dangle after this, including the one a label reports as its fallback
// font. Remembered failures go as well, so those files are tried again.
void FontResolver::closeFonts() {
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    fonts_.clear();
    faces_.clear();
#if QZ_FONTCONFIG
    // Frees fontconfig's configuration; the next match loads it again.
    if (fcInitialised_) {
        FcFini();
        fcInitialised_ = false;
    }
#endif
}

}  // namespace qz
