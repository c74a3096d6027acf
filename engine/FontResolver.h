// Font names as the screens give them ("HelveticaNeue", "Helvetica-Bold",
// "Marker Felt") resolved through fontconfig to installed font files of the
// matching weight and slant, plus a CJK-capable fallback face for texts the
// chosen font cannot show. A build without fontconfig (QZ_FONTCONFIG OFF)
// takes both from the resources' fonts folder instead (BundledFonts.h).
// Opened fonts are cached by file and pixel size.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace qz {

class FileAccess;

struct FontFace {
    std::string file;
    int index = 0;  // face within a collection (.ttc)
    bool operator<(const FontFace& o) const { return std::tie(file, index) < std::tie(o.file, o.index); }
};

struct FontRequest {
    std::string family;  // what fontconfig is asked for
    bool bold = false;
    bool italic = false;
};

class FontResolver {
  public:
    static FontResolver* getInstance();

    // How a screen's font name is read: a "-Bold"/"-Italic" style suffix and
    // the family, with known names mapped to installed look-alikes.
    static FontRequest parseName(const std::string& name);

    // Where faces come from: fontconfig, or the fonts folder of files' resources
    // (BundledFonts.h), which a build without fontconfig always uses, with the
    // engine's FileUtils. Null goes back to the build's own way; files must
    // outlive the setting.
    void useBundledFonts(const FileAccess* files);

    // The face for a name; file is empty when none is found.
    FontFace resolve(const std::string& name);
    // A face that covers Korean, Japanese and Chinese, in the same weight.
    FontFace resolveFallback(bool bold);

    // Opened fonts, null when the file cannot be opened. Owned by the cache.
    TTF_Font* openFont(const std::string& name, int pixelSize);
    TTF_Font* openFallback(const std::string& name, int pixelSize);
    void closeFonts();

  private:
    TTF_Font* open(const FontFace& face, int pixelSize);
    FontFace match(const FontRequest& request, const char* lang);
    const FileAccess* bundledFiles() const;

    std::map<std::string, FontFace> faces_;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
    const FileAccess* bundled_ = nullptr;
    [[maybe_unused]] bool fcInitialised_ = false;  // fontconfig builds only
};

}  // namespace qz
