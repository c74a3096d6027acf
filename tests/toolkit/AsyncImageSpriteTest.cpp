// The network picture: fetched once through the HTTP client and then read
// from its file cache, fitted into its box; failures and answers that are
// not pictures leave the box empty and the cache clean.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "tests/engine/harness/EngineHarness.h"
#include "tests/media/LoopbackServer.h"
#include "tests/platform/PlatformSandbox.h"
#include "toolkit/AsyncImageSprite.h"

namespace {

// A 64 x 32 picture as the bytes of a BMP file.
std::string pictureBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    // The buffer holds the 64 * 32 * 4 = 8192 bytes of pixels plus 1024 spare for the BMP headers.
    std::vector<char> buffer(64 * 32 * 4 + 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument, 0, leaves the stream open, so that its position can still be read as the
    // file's length before it is closed.
    SDL_SaveBMP_RW(s, rw, 0);
    const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), size);
}

class AsyncImage : public ::testing::Test {
  protected:
    // An engine that failed to start ends the test here, before its body runs.
    void SetUp() override { ASSERT_TRUE(harness.ok()); }

    // Frames until the load is over (the answer comes on a later frame).
    void settle(AsyncImageSprite* sprite) {
        // Gives up after 400 frames, at least two seconds of sleeping, without reporting a
        // failure, so callers check the state themselves. The sleep gives the exchange with the
        // server real time, which frames stepped back to back would not.
        for (int i = 0; i < 400 && sprite->getState() == AsyncImageSprite::State::Loading; ++i) {
            harness.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // These sprites are not added to a scene, so the extra reference taken here keeps them alive
    // across frames until TearDown.
    AsyncImageSprite* make() {
        AsyncImageSprite* sprite = AsyncImageSprite::create({256, 256}, true);
        sprite->retain();
        held.push_back(sprite);
        return sprite;
    }
    // Runs before the fixture's members are destroyed, so the sprites are let go while the engine
    // still exists.
    void TearDown() override {
        for (auto* s : held) s->release();
    }

    // Declared before the harness, so it is set up first and outlives the engine.
    qz::testing::PlatformSandbox sandbox;
    qz::testing::EngineHarness harness;
    std::vector<AsyncImageSprite*> held;
};

}  // namespace

TEST_F(AsyncImage, FetchedOnceThenShownFromTheFileCache) {
    // The lambda bounds the server's life: it is destroyed on return, while the address is handed
    // out by value. The checks inside are EXPECT, because ASSERT returns without a value and would
    // not compile here.
    const std::string url = [&] {
        LoopbackServer server({200, pictureBytes()});
        AsyncImageSprite* first = make();
        first->loadImage(server.url("/icon.png"));
        EXPECT_EQ(first->getState(), AsyncImageSprite::State::Loading);
        settle(first);
        EXPECT_EQ(first->getState(), AsyncImageSprite::State::Shown);
        EXPECT_EQ(server.requests().size(), 1u);
        qz::Sprite* picture = first->getPicture();
        EXPECT_NE(picture, nullptr);
        if (picture != nullptr) {
            EXPECT_FLOAT_EQ(picture->getScale(), 4.0f);  // 64 wide into 256
            // Centred in the box: 256 / 2 = 128. The scale comes from the tighter side, 256 / 64 =
            // 4 against 256 / 32 = 8.
            EXPECT_FLOAT_EQ(picture->getPosition().x, 128.0f);
        }
        return server.url("/icon.png");
    }();
    EXPECT_TRUE(std::filesystem::exists(AsyncImageSprite::cachePathFor(url)));

    // The server is gone: the next sprite of that address needs no network.
    AsyncImageSprite* second = make();
    // No settle() follows: a picture found in the cache is shown before loadImage returns.
    second->loadImage(url);
    EXPECT_EQ(second->getState(), AsyncImageSprite::State::Shown);
}

TEST_F(AsyncImage, FailuresLeaveTheBoxEmptyAndCacheNothing) {
    struct Case {
        // The 404 carries a valid picture, so the status alone must cause the failure; the 200
        // carries text, so there the content must.
        int status;
        std::string body;
    } cases[] = {{404, pictureBytes()}, {200, "not a picture"}};
    for (const Case& c : cases) {
        LoopbackServer server({c.status, c.body});
        AsyncImageSprite* sprite = make();
        // The status makes the address differ between the cases (/x404, /x200), and so the cache
        // path that is checked.
        const std::string url = server.url("/x" + std::to_string(c.status));
        sprite->loadImage(url);
        settle(sprite);
        EXPECT_EQ(sprite->getState(), AsyncImageSprite::State::Failed) << c.status;
        EXPECT_EQ(sprite->getPicture(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(AsyncImageSprite::cachePathFor(url)));
    }
}

TEST_F(AsyncImage, ABrokenCacheFileIsFetchedAgain) {
    LoopbackServer server({200, pictureBytes()});
    const std::string url = server.url("/broken.png");
    // An ofstream does not create folders, so without this the garbage would not be written.
    std::filesystem::create_directories(AsyncImageSprite::cacheFolder());
    // The temporary stream closes at the end of this statement, so the garbage is on disk before
    // the load looks for it.
    std::ofstream(AsyncImageSprite::cachePathFor(url)) << "garbage";
    AsyncImageSprite* sprite = make();
    sprite->loadImage(url);
    settle(sprite);
    EXPECT_EQ(sprite->getState(), AsyncImageSprite::State::Shown);
    // One request shows that the file was rejected and the picture fetched in its place.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(AsyncImage, CachePathIsAHashInsideTheCacheFolder) {
    const std::string path = AsyncImageSprite::cachePathFor("http://a/../../etc/passwd");
    // rfind from position 0 can match only at the very start, so 0 means that the path begins with
    // the folder.
    EXPECT_EQ(path.rfind(AsyncImageSprite::cacheFolder(), 0), 0u);
    // The search starts behind the folder's name, so dots in the folder's own path do not count.
    EXPECT_EQ(path.find("..", AsyncImageSprite::cacheFolder().size()), std::string::npos);
    EXPECT_NE(path, AsyncImageSprite::cachePathFor("http://a/b"));
    EXPECT_EQ(path, AsyncImageSprite::cachePathFor("http://a/../../etc/passwd"));
}

TEST_F(AsyncImage, ASpriteGoneBeforeTheAnswerIsNotTold) {
    LoopbackServer server({200, pictureBytes()});
    // Created without make(), which would retain it and defeat the test.
    AsyncImageSprite* sprite = AsyncImageSprite::create({256, 256}, false);
    sprite->loadImage(server.url("/late.png"));
    // Not kept by anyone: freed at the end of this frame, before the answer.
    harness.step();
    // settle() cannot be used, as it reads the sprite, which is gone by now. The 40 frames leave
    // at least 200 ms for the answer to arrive and find no sprite.
    for (int i = 0; i < 40; ++i) {
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Shows that the request did go out, so the sprite was dropped with a load under way.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(AsyncImage, ANewLoadReplacesThePendingOne) {
    LoopbackServer server({200, pictureBytes()});
    AsyncImageSprite* sprite = make();
    sprite->loadImage(server.url("/first.png"));
    sprite->loadImage("");
    EXPECT_EQ(sprite->getState(), AsyncImageSprite::State::Empty);
    // settle() would return at once, because the state is no longer Loading; the frames are
    // counted out so that the first answer has time to come.
    for (int i = 0; i < 40; ++i) {
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(sprite->getState(), AsyncImageSprite::State::Empty) << "the first answer is ignored";
    EXPECT_EQ(sprite->getPicture(), nullptr);
}
