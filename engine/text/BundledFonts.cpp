/*
 * Finds a face by probing file names: a bold request tries each extension of the bold stem before
 * the regular stem, so latin-bold.ttc wins over latin.ttf.
 */
#include "engine/text/BundledFonts.h"

namespace qz {

FontFace BundledFonts::latin(bool bold) const {
    return weighted("latin", bold);
}

FontFace BundledFonts::cjk(bool bold) const {
    return weighted("cjk", bold);
}

FontFace BundledFonts::weighted(const std::string& stem, bool bold) const {
    if (bold) {
        if (FontFace face = find(stem + "-bold"); !face.file.empty()) {
            return face;
        }
    }
    return find(stem);
}

FontFace BundledFonts::find(const std::string& stem) const {
    for (const char* extension : {".ttf", ".otf", ".ttc"}) {
        std::string path = files_.fullPathForFilename("fonts/" + stem + extension);
        if (!path.empty()) {
            return {std::move(path), 0};
        }
    }
    // The empty file name is what weighted() tests to fall back from bold.
    return {};
}

}  // namespace qz
