#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace qz
