#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/drawing/Texture2D.h"
#include "engine/drawing/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

// A picture decoded ahead on the worker is the one addImage gives, and the
// same as one loaded at once; a file that is missing or no picture gives
// none either way, and a preload never taken is let go with the cache.
TEST(TextureCache, PreloadedPictureIsTheOneLoadedAndBadFilesGiveNone) {
    EngineHarness h{{32, 32}};
    ASSERT_TRUE(h.ok());
    testutil::ScratchDir dir;
    ASSERT_TRUE(testutil::writePng(dir.file("a.png"), 12, 7, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30), 90, 255};
    }));
    std::ofstream(dir.file("junk.png")) << "not a picture";
    TextureCache* cache = h.director()->getTextureCache();

    cache->preload(dir.file("a.png"));
    cache->preload(dir.file("a.png"));  // once is enough
    Texture2D* early = cache->addImage(dir.file("a.png"));
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->getPixelsWide(), 12);
    EXPECT_EQ(early->getPixelsHigh(), 7);
    EXPECT_EQ(cache->addImage(dir.file("a.png")), early);

    for (const char* bad : {"junk.png", "missing.png"}) {
        cache->preload(dir.file(bad));
        EXPECT_EQ(cache->addImage(dir.file(bad)), nullptr) << bad;
    }
    cache->preload(dir.file("a.png"));  // already there: nothing to do
    cache->removeAllTextures();
    cache->preload(dir.file("a.png"));
    cache->removeAllTextures();  // the pending picture goes with it
    EXPECT_EQ(cache->size(), 0u);
    Texture2D* again = cache->addImage(dir.file("a.png"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 12);
}

// A host's decoder: preload hands it the file's bytes, and addImage takes
// its picture when it has one ready (here one of another size than the
// file's, to tell them apart), else decodes the file itself.
TEST(TextureCache, HostDecodedPictureIsTakenWhenReady) {
    EngineHarness h{{32, 32}};
    ASSERT_TRUE(h.ok());
    testutil::ScratchDir dir;
    ASSERT_TRUE(testutil::writePng(dir.file("a.png"), 12, 7, [](int, int) { return Color4B{1, 2, 3, 255}; }));
    ASSERT_TRUE(testutil::writePng(dir.file("b.png"), 5, 4, [](int, int) { return Color4B{1, 2, 3, 255}; }));
    std::vector<std::string> started;
    std::size_t startedBytes = 0;
    TextureCache::hostDecoder.start = [&](const std::string& path, const std::vector<unsigned char>& bytes) {
        started.push_back(path);
        startedBytes = bytes.size();
    };
    std::vector<std::string> asked;
    TextureCache::hostDecoder.take = [&](const std::string& path) -> SDL_Surface* {
        asked.push_back(path);
        return path == dir.file("a.png") ? SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32)
                                         : nullptr;
    };
    TextureCache* cache = h.director()->getTextureCache();
    cache->preload(dir.file("a.png"));
    cache->preload(dir.file("missing.png"));  // no bytes, nothing to hand over
    EXPECT_EQ(started, std::vector<std::string>{dir.file("a.png")});
    EXPECT_EQ(startedBytes, std::filesystem::file_size(dir.file("a.png")));

    Texture2D* fromHost = cache->addImage(dir.file("a.png"));
    ASSERT_NE(fromHost, nullptr);
    EXPECT_EQ(fromHost->getPixelsWide(), 3);
    EXPECT_EQ(fromHost->getPixelsHigh(), 2);
    Texture2D* fromFile = cache->addImage(dir.file("b.png"));  // none ready: the file's own
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getPixelsWide(), 5);
    EXPECT_EQ(asked, (std::vector<std::string>{dir.file("a.png"), dir.file("b.png")}));
    TextureCache::hostDecoder = {};
}

}  // namespace
}  // namespace qz
