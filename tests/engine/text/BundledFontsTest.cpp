#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/text/BundledFonts.h"
#include "engine/text/FontResolver.h"
#include "engine/text/Label.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// A resources folder whose fonts/ holds the given (empty) files.
struct FontFolder {
    explicit FontFolder(const std::vector<std::string>& names) {
        fs::create_directories(dir.file("fonts"));
        for (const std::string& name : names) std::ofstream(dir.file("fonts/" + name)) << "x";
        files.setSearchPaths({dir.path()});
    }
    std::string name(const FontFace& face) const {
        return face.file.empty() ? "" : fs::path(face.file).filename().string();
    }
    testutil::ScratchDir dir;
    FileUtils files;
};

TEST(BundledFonts, FindsEachFaceAndStandsInForAMissingBold) {
    const struct {
        std::vector<std::string> present;
        const char *latin, *latinBold, *cjk, *cjkBold;
    } cases[] = {
        {{"latin.ttf", "cjk.otf"}, "latin.ttf", "latin.ttf", "cjk.otf", "cjk.otf"},
        {{"latin.otf", "latin-bold.ttf", "cjk.ttc", "cjk-bold.otf"},
         "latin.otf",
         "latin-bold.ttf",
         "cjk.ttc",
         "cjk-bold.otf"},
        // .ttf is preferred when a name comes in two forms.
        {{"latin.otf", "latin.ttf", "cjk.ttf", "cjk.otf"}, "latin.ttf", "latin.ttf", "cjk.ttf", "cjk.ttf"},
        // A bold alone is no regular face.
        {{"latin-bold.ttf", "cjk.otf"}, "", "latin-bold.ttf", "cjk.otf", "cjk.otf"},
        // Other names and forms are not fonts of the folder.
        {{"Latin.ttf", "latin.woff", "cjk", "NotoSansCJK.ttc"}, "", "", "", ""},
        {{}, "", "", "", ""},
    };
    for (const auto& c : cases) {
        const FontFolder folder(c.present);
        const BundledFonts fonts(folder.files);
        const std::string what = ::testing::PrintToString(c.present);
        EXPECT_EQ(folder.name(fonts.latin(false)), c.latin) << what;
        EXPECT_EQ(folder.name(fonts.latin(true)), c.latinBold) << what;
        EXPECT_EQ(folder.name(fonts.cjk(false)), c.cjk) << what;
        EXPECT_EQ(folder.name(fonts.cjk(true)), c.cjkBold) << what;
        EXPECT_EQ(fonts.latin(false).index, 0) << what;
    }
}

TEST(BundledFonts, ResolverWithoutAFolderTakesWhatFontconfigFinds) {
    const FontFolder empty({});
    FontResolver* resolver = FontResolver::getInstance();
    struct Restore {
        ~Restore() {
            FontResolver::getInstance()->useBundledFonts(nullptr);
            // Frees fontconfig too, as an engine that ends does.
            FontResolver::getInstance()->closeFonts();
        }
    } restore;
    resolver->useBundledFonts(&empty.files);
#if QZ_FONTCONFIG
    EXPECT_FALSE(resolver->resolve("HelveticaNeue").file.empty());
    EXPECT_FALSE(resolver->resolveFallback(false).file.empty());
    EXPECT_EQ(resolver->resolveFallback(false).file, resolver->resolveSystemFallback(false).file);
#else
    EXPECT_TRUE(resolver->resolve("HelveticaNeue").file.empty());
    EXPECT_EQ(resolver->openFont("HelveticaNeue", 20), nullptr);
    EXPECT_EQ(resolver->openFallback("HelveticaNeue", 20), nullptr);
#endif
}

// Whatever faces the machine has, the labels are drawn with the ones the
// build cut into its Resources/fonts/.
TEST(BundledFonts, ScreenFontsComeFromTheShippedFolderFirst) {
    testing::EngineHarness h{{320, 200}};
    ASSERT_TRUE(h.ok());
    FontResolver* resolver = FontResolver::getInstance();
    resolver->useBundledFonts(nullptr);
    FileUtils* files = FileUtils::getInstance();
    const std::string latin = files->fullPathForFilename("fonts/latin.ttf");
    const std::string bold = files->fullPathForFilename("fonts/latin-bold.ttf");
    const std::string cjk = files->fullPathForFilename("fonts/cjk.otf");
    ASSERT_FALSE(latin.empty() || bold.empty() || cjk.empty())
        << "the build cuts the fonts into Resources/fonts/";
    for (const char* name : {"HelveticaNeue", "Helvetica", "DejaVu Serif"}) {
        EXPECT_EQ(resolver->resolve(name).file, latin) << name;
    }
    EXPECT_EQ(resolver->resolve("Helvetica-Bold").file, bold);
    EXPECT_EQ(resolver->resolveFallback(false).file, cjk);
    Label* l = Label::createWithSystemFont("moves 데이터 ヒント", "HelveticaNeue", 28);
    ASSERT_TRUE(l->hasTexture());
    EXPECT_EQ(l->fallbackFont(), resolver->openFallback("HelveticaNeue", 28));
}

#if QZ_FONTCONFIG

// The folder filled with the installed faces fontconfig finds, so that the
// build without fontconfig is played through here: every screen font opens
// the Latin face of its weight and text it lacks goes to the CJK face.
TEST(BundledFonts, ResolverDrawsScreenFontsFromTheFolderWithTheCjkFallback) {
    testing::EngineHarness h{{320, 200}};
    ASSERT_TRUE(h.ok());
    FontResolver* resolver = FontResolver::getInstance();
    const FontFace latin = resolver->resolve("Helvetica");
    const FontFace bold = resolver->resolve("Helvetica-Bold");
    const FontFace cjk = resolver->resolveFallback(false);
    ASSERT_FALSE(latin.file.empty() || bold.file.empty() || cjk.file.empty());
    ASSERT_EQ(latin.index, 0);

    FontFolder folder({});
    const std::string fonts = folder.dir.file("fonts/");
    fs::create_symlink(latin.file, fonts + "latin" + fs::path(latin.file).extension().string());
    fs::create_symlink(bold.file, fonts + "latin-bold" + fs::path(bold.file).extension().string());
    fs::create_symlink(cjk.file, fonts + "cjk" + fs::path(cjk.file).extension().string());

    struct Restore {
        ~Restore() {
            FontResolver::getInstance()->useBundledFonts(nullptr);
            // Frees fontconfig too, as an engine that ends does.
            FontResolver::getInstance()->closeFonts();
        }
    } restore;
    resolver->useBundledFonts(&folder.files);
    for (const char* name : {"HelveticaNeue", "Helvetica", "DejaVu Serif"}) {
        EXPECT_EQ(fs::path(resolver->resolve(name).file).parent_path(), fs::path(fonts).parent_path())
            << name;
        EXPECT_EQ(fs::path(resolver->resolve(name).file).stem(), "latin") << name;
    }
    EXPECT_EQ(fs::path(resolver->resolve("HelveticaNeue-Bold").file).stem(), "latin-bold");
    EXPECT_EQ(fs::path(resolver->resolve("Marker Felt").file).stem(), "latin-bold");
    // No cjk-bold in the folder: the regular face stands in.
    EXPECT_EQ(fs::path(resolver->resolveFallback(true).file).stem(), "cjk");

    const struct {
        const char* text;
        bool fallback;
    } cases[] = {{"moves: 27 best: 24", false}, {"데이터 이동 중", true}, {"60 ヒント", true}};
    for (const auto& c : cases) {
        Label* l = Label::createWithSystemFont(c.text, "HelveticaNeue", 28);
        ASSERT_TRUE(l->hasTexture()) << c.text;
        EXPECT_EQ(l->usesFallbackFont(), c.fallback) << c.text;
        EXPECT_GT(l->getContentSize().width, 28.0f) << c.text;
    }
}

// The bundled CJK face holds only the string files' characters: a text with
// one it lacks is drawn with the system's CJK face, and only then.
TEST(BundledFonts, CharactersTheBundleLacksComeFromFontconfig) {
    testing::EngineHarness h{{320, 200}};
    ASSERT_TRUE(h.ok());
    FontResolver* resolver = FontResolver::getInstance();
    resolver->useBundledFonts(nullptr);
    TTF_Font* bundled = resolver->openFallback("HelveticaNeue", 28);
    TTF_Font* system = resolver->openSystemFallback("HelveticaNeue", 28);
    ASSERT_NE(bundled, nullptr);
    ASSERT_NE(system, nullptr);
    const std::uint32_t rare = 0x9F98;  // an ideograph no string file uses
    ASSERT_EQ(TTF_GlyphIsProvided32(bundled, rare), 0);
    ASSERT_NE(TTF_GlyphIsProvided32(system, rare), 0);

    // Labels open their faces at output pixels: told apart by the character.
    Label* own = Label::createWithSystemFont("별이 부족합니다", "HelveticaNeue", 28);  // a string file's
    ASSERT_NE(own->fallbackFont(), nullptr);
    EXPECT_EQ(TTF_GlyphIsProvided32(own->fallbackFont(), rare), 0);
    Label* typed = Label::createWithSystemFont("별이 \xE9\xBE\x98", "HelveticaNeue", 28);
    ASSERT_NE(typed->fallbackFont(), nullptr);
    EXPECT_NE(TTF_GlyphIsProvided32(typed->fallbackFont(), rare), 0);
}

#endif

}  // namespace
}  // namespace qz
