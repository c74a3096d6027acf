// The faces shipped in the resources' fonts folder (scripts/fonts.sh cuts
// them at build time), which every label is drawn with, so that the game
// looks the same on every machine; every screen font is one Latin face:
//
//   fonts/latin.ttf       every screen font: Latin letters, digits, signs
//   fonts/latin-bold.ttf  its bold weight; latin stands in when it is missing
//   fonts/cjk.otf         the fallback face for Korean, Japanese and Chinese
//   fonts/cjk-bold.otf    its bold weight; cjk stands in when it is missing
//
// Each name may end in .ttf, .otf or .ttc (the first face of a collection is
// used), tried in that order. Characters the Latin face lacks go to the CJK
// face (Label); fontconfig's faces, where the build has fontconfig, only stand
// in for what the folder lacks (FontResolver).
#pragma once

#include <string>

#include "engine/platform/FileAccess.h"
#include "engine/text/FontResolver.h"

namespace qz {

class BundledFonts {
  public:
    // Faces are looked up as resources, "fonts/<name>", through files.
    explicit BundledFonts(const FileAccess& files) : files_(files) {}

    // The face for a screen font of this weight; file is empty when the
    // folder holds neither latin file.
    FontFace latin(bool bold) const;
    // The CJK fallback face of this weight; empty when there is none.
    FontFace cjk(bool bold) const;

  private:
    FontFace weighted(const std::string& stem, bool bold) const;
    FontFace find(const std::string& stem) const;

    const FileAccess& files_;
};

}  // namespace qz
