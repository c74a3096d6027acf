// Font names as the screens give them ("HelveticaNeue", "Helvetica-Bold",
// "Marker Felt") resolved to font files of the matching weight, plus a
// CJK-capable fallback face for texts the chosen font cannot show. Both come
// from the resources' fonts folder (BundledFonts.h), so that every machine
// draws the same pixels; fontconfig (where the build has it, QZ_FONTCONFIG)
// only stands in for a face the folder lacks, and gives the system's CJK face
// for characters the bundled one lacks. Opened fonts are cached by file and
// pixel size.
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

    // Whose resources' fonts folder the faces come from; null goes back to the
    // engine's FileUtils. files must outlive the setting.
    void useBundledFonts(const FileAccess* files);

    // The face for a name: the bundled one, else fontconfig's; file is empty
    // when neither is found.
    FontFace resolve(const std::string& name);
    // A face that covers Korean, Japanese and Chinese, in the same weight:
    // the bundled one, else fontconfig's.
    FontFace resolveFallback(bool bold);
    // fontconfig's CJK face of that weight, whatever the folder holds; empty
    // without fontconfig.
    FontFace resolveSystemFallback(bool bold);

    // Opened fonts, null when the file cannot be opened. Owned by the cache.
    TTF_Font* openFont(const std::string& name, int pixelSize);
    TTF_Font* openFallback(const std::string& name, int pixelSize);
    TTF_Font* openSystemFallback(const std::string& name, int pixelSize);
    void closeFonts();

  private:
    TTF_Font* open(const FontFace& face, int pixelSize);
    FontFace match(const FontRequest& request, const char* lang);
    const FileAccess& bundledFiles() const;

    std::map<std::string, FontFace> faces_;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
    const FileAccess* bundled_ = nullptr;
    [[maybe_unused]] bool fcInitialised_ = false;  // fontconfig builds only
};

}  // namespace qz
