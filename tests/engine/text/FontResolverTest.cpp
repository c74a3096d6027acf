/*
 * Checks how font names turn into requests and then into files. The first test needs no fonts, as
 * it calls the static parseName alone. The second, built only with fontconfig, resolves names
 * through the shared FontResolver, so it depends on the faces installed on the machine.
 */
#include <gtest/gtest.h>

#include "engine/text/FontResolver.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

TEST(FontResolver, ReadsStyleAndFamilyFromTheScreensFontNames) {
    // The weight can come from the name itself: "Marker Felt" has no "-Bold" suffix and still asks
    // for bold sans-serif. An empty name gives regular sans-serif, and an unlisted family such as
    // "DejaVu Serif" passes through unchanged.
    const struct {
        const char* name;
        const char* family;
        bool bold, italic;
    } cases[] = {
        {"HelveticaNeue", "Helvetica", false, false},       {"HelveticaNeue-Bold", "Helvetica", true, false},
        {"Helvetica", "Helvetica", false, false},           {"Helvetica-Bold", "Helvetica", true, false},
        {"Helvetica-BoldOblique", "Helvetica", true, true}, {"Marker Felt", "sans-serif", true, false},
        {"DejaVu Serif", "DejaVu Serif", false, false},     {"", "sans-serif", false, false},
    };
    for (const auto& c : cases) {
        const FontRequest r = FontResolver::parseName(c.name);
        EXPECT_EQ(r.family, c.family) << c.name;
        EXPECT_EQ(r.bold, c.bold) << c.name;
        EXPECT_EQ(r.italic, c.italic) << c.name;
    }
}

#if QZ_FONTCONFIG
// Without fontconfig the faces are the resources' own (BundledFontsTest).
TEST(FontResolver, EveryScreenFontAndTheFallbackResolveToInstalledFiles) {
    EngineHarness h{{16, 16}};  // its teardown closes fonts and fontconfig
    for (const char* name :
         {"HelveticaNeue", "HelveticaNeue-Bold", "Helvetica", "Helvetica-Bold", "Marker Felt"}) {
        EXPECT_FALSE(FontResolver::getInstance()->resolve(name).file.empty()) << name;
    }
    // Two non-empty paths could still be one face, so the bold must differ from the regular.
    EXPECT_NE(FontResolver::getInstance()->resolve("Helvetica-Bold").file,
              FontResolver::getInstance()->resolve("Helvetica").file);
    EXPECT_FALSE(FontResolver::getInstance()->resolveFallback(false).file.empty());
}
#endif

}  // namespace
}  // namespace qz
