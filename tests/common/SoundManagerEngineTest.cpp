// The process-wide sound manager on the engine's own audio player and
// scheduler: the game's table registers, preloads from the shipped files and
// plays on the dummy audio driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/appCustomizeInfo.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/media/SdlAudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "tests/common/HostFakes.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

TEST(SoundManagerOnEngine, GameTablePreloadsAndPlaysThroughTheEngine) {
    // Set before the player is first used, as SDL reads the variable when it opens its audio. The
    // dummy driver needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* env = std::getenv("QZ_RESOURCES");
    // An environment variable that is set but empty counts as unset, and the build's own resource
    // folder is used.
    qz::FileUtils::getInstance()->addSearchPath(
        env != nullptr && *env != '\0' ? std::string(env) : std::string(QZ_BINARY_DIR) + "/Resources", true);
    qz::testing::PlatformSandbox sandbox;
    ASSERT_TRUE(qz::SdlAudioPlayer::getInstance()->isAvailable());

    appCustomizeInfo::initAudioResource();
    SoundManager* sound = SoundManager::getInstance();
    // Thirty from the game's table and the three interface sounds the manager registers itself.
    ASSERT_EQ(sound->normalEffects.size(), 33u);
    for (const auto& [id, data] : sound->normalEffects) {
        EXPECT_TRUE(data.preloaded) << id;
        EXPECT_TRUE(qz::SdlAudioPlayer::getInstance()->isEffectLoaded(data.file)) << data.file;
    }

    sound->playEffect(SoundManager::EFF_NORMAL, 504, false, 1.0f);
    // playEffect only queues the sound. This one frame runs it and fills in the handle that the
    // next lines look up.
    qz::Director::getInstance()->getScheduler()->update(1.f / 60.f);
    ASSERT_EQ(sound->normalPlaying.count(504), 1u);
    EXPECT_TRUE(qz::SdlAudioPlayer::getInstance()->isEffectPlaying(sound->normalPlaying.at(504)));
    sound->stopEffect(SoundManager::EFF_NORMAL, 504);
    // The handle stays in the table after the stop, so at() still finds it; only the player knows
    // the sound has ended.
    EXPECT_FALSE(qz::SdlAudioPlayer::getInstance()->isEffectPlaying(sound->normalPlaying.at(504)));
    qz::SdlAudioPlayer::getInstance()->shutdown();
}

// A page's host: the table is registered at start-up and decoded only once
// the menu is up, one effect a frame.
TEST(SoundManagerOnEngine, AHostThatLoadsAfterTheMenuDecodesTheTableLater) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* env = std::getenv("QZ_RESOURCES");
    qz::FileUtils::getInstance()->addSearchPath(
        env != nullptr && *env != '\0' ? std::string(env) : std::string(QZ_BINARY_DIR) + "/Resources", true);
    qz::testing::PlatformSandbox sandbox;
    host_test::InstalledHost page;
    // With this capability initAudioResource registers the files but decodes none of them.
    page.offered = {HostBridge::Capability::LoadAfterMenu};
    ASSERT_TRUE(qz::SdlAudioPlayer::getInstance()->isAvailable());
    SoundManager* sound = SoundManager::getInstance();
    // The manager lives as long as the process and may still hold the previous test's effects.
    // Unregistering everything also drops the three shared sounds, which is why 30 and not 33 are
    // expected below.
    sound->unloadAllEffect(SoundManager::EFF_ALL, true);

    appCustomizeInfo::initAudioResource();
    ASSERT_EQ(sound->normalEffects.size(), 30u);
    for (const auto& [id, data] : sound->normalEffects) {
        EXPECT_FALSE(qz::SdlAudioPlayer::getInstance()->isEffectLoaded(data.file)) << data.file;
    }
    appCustomizeInfo::preloadAudioLater(0.3f);
    qz::Scheduler* scheduler = qz::Director::getInstance()->getScheduler();
    // Sixty frames make one second. After the 0.3 s delay about 42 frames remain, enough for 30
    // effects at one a frame.
    for (int frame = 0; frame < 60; ++frame) scheduler->update(1.f / 60.f);
    for (const auto& [id, data] : sound->normalEffects) {
        EXPECT_TRUE(qz::SdlAudioPlayer::getInstance()->isEffectLoaded(data.file)) << data.file;
    }
    qz::SdlAudioPlayer::getInstance()->shutdown();
}

}  // namespace
