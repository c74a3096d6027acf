/*
 * Writes a small plist atlas and its texture into a scratch directory, loads them through the
 * shared frame cache, and checks the frames, a sprite made from one of them and the loads that
 * have to fail. The fixture puts the directory on the file search path before each test and takes
 * it off afterwards, so tests load atlases by a relative name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Director.h"
#include "engine/drawing/SpriteFrame.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

// Three frames for a 16 x 16 texture: one plain, one rotated and trimmed, and one that starts at
// 12 and is 8 wide, so it would end at 20, past the edge.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>ball_3</key><dict>
      <key>frame</key><string>{{0,0},{8,4}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{8,4}</string>
    </dict>
    <key>turned</key><dict>
      <key>frame</key><string>{{8,0},{4,2}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{6,4}</string>
    </dict>
    <key>outside</key><dict>
      <key>frame</key><string>{{12,12},{8,8}}</string>
      <key>rotated</key><false/>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string>
    <key>size</key><string>{16,16}</string>
  </dict>
</dict></plist>)";

class Atlas : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        std::filesystem::create_directories(dir.path() + "/image");
        ASSERT_TRUE(testutil::writePng(dir.file("image/atlas.png"), 16, 16,
                                       [](int, int) { return Color4B(255, 255, 255, 255); }));
        std::ofstream(dir.file("image/atlas.plist")) << kAtlas;
        FileUtils::getInstance()->addSearchPath(dir.path(), true);
    }
    void TearDown() override {
        auto paths = FileUtils::getInstance()->getSearchPaths();
        // std::erase compares whole strings, so the closing slash has to match the stored form of
        // the path.
        std::erase(paths, dir.path() + "/");
        FileUtils::getInstance()->setSearchPaths(paths);
    }
    // Declared before the harness because members are destroyed in reverse order: the director is
    // reset first, and the directory goes after it.
    testutil::ScratchDir dir;
    EngineHarness h{{32, 32}};
};

TEST_F(Atlas, LoadsFramesFromThePlistAndItsTextureBesideIt) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("image/atlas.plist"));
    SpriteFrame* ball = cache->getSpriteFrameByName("ball_3");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getRect(), Rect(0, 0, 8, 4));
    EXPECT_FALSE(ball->isRotated());
    SpriteFrame* turned = cache->getSpriteFrameByName("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The plist gives this frame as 4 x 2, its upright size. It lies turned in the texture, so the
    // region it covers there is 2 wide and 4 high.
    EXPECT_EQ(turned->getTextureRegion(), Rect(8, 0, 2, 4));
    EXPECT_EQ(turned->getOffset(), Vec2(1, -1));
    EXPECT_EQ(turned->getOriginalSize(), Size(6, 4));
    // A frame reaching past the texture is dropped, the rest still loads.
    EXPECT_EQ(cache->getSpriteFrameByName("outside"), nullptr);
}

TEST_F(Atlas, SpriteFromAFrameNameTakesTheUntrimmedSize) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/atlas.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("turned");
    ASSERT_NE(s, nullptr);
    // The size comes from sourceSize, 6 x 4, not from the 4 x 2 that is left after trimming.
    EXPECT_EQ(s->getContentSize(), Size(6, 4));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame"), nullptr);
}

TEST_F(Atlas, BrokenOrMissingAtlasesAddNothing) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("image/missing.plist"));
    std::ofstream(dir.file("image/broken.plist")) << "<plist><dict><key>frames</key>";
    EXPECT_FALSE(cache->addSpriteFramesWithFile("image/broken.plist"));
    std::string noTexture = kAtlas;
    // The 9 is the length of "atlas.png". The frames stay valid and only the texture cannot be
    // found, which is enough to refuse the whole atlas.
    noTexture.replace(noTexture.find("atlas.png"), 9, "nothere.png");
    std::ofstream(dir.file("image/notex.plist")) << noTexture;
    EXPECT_FALSE(cache->addSpriteFramesWithFile("image/notex.plist"));
    EXPECT_EQ(cache->size(), 0u);
}

}  // namespace
}  // namespace qz
