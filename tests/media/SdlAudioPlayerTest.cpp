// The SDL2_mixer player on the dummy audio driver (sound is produced and
// thrown away) and without any device at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/media/SdlAudioPlayer.h"
#include "tests/media/ShippedResources.h"

namespace {

std::string resource(const std::string& name) {
    return media_test::resourcesDir() + "/" + name;
}

TEST(SdlAudioPlayer, PlaysPausesAndStopsAnEffectByHandle) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz::SdlAudioPlayer player;
    ASSERT_TRUE(player.isAvailable());
    const std::string file = resource("sound/5eff_clear.wav");
    EXPECT_TRUE(player.preloadEffect(file));
    EXPECT_TRUE(player.isEffectLoaded(file));
    unsigned a = player.playEffect(file, true, 1.0f, 0.0f, 1.0f);
    unsigned b = player.playEffect(file, true, 1.5f, -0.5f, 0.4f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(player.isEffectPlaying(a));
    player.pauseEffect(a);
    EXPECT_TRUE(player.isEffectPlaying(a));  // paused, not finished
    player.resumeEffect(a);
    player.stopEffect(a);
    EXPECT_FALSE(player.isEffectPlaying(a));
    EXPECT_TRUE(player.isEffectPlaying(b));  // only the handle given stops
    player.stopAllEffects();
    EXPECT_FALSE(player.isEffectPlaying(b));
    player.unloadEffect(file);
    EXPECT_FALSE(player.isEffectLoaded(file));
    player.shutdown();
}

TEST(SdlAudioPlayer, UnreadableFilesAndStaleHandlesAreHarmless) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz::SdlAudioPlayer player;
    ASSERT_TRUE(player.isAvailable());
    EXPECT_FALSE(player.preloadEffect("sound/no_such_effect.wav"));
    EXPECT_EQ(player.playEffect("sound/no_such_effect.wav", false, 1.f, 0.f, 1.f), 0u);
    player.pauseEffect(0);
    player.stopEffect(12345);
    player.unloadEffect("sound/never_loaded.wav");
    player.playBackgroundMusic("sound/no_such_track.ogg", true);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.shutdown();
}

TEST(SdlAudioPlayer, MusicChannelPlaysPausesAndStops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz::SdlAudioPlayer player;
    ASSERT_TRUE(player.isAvailable());
    player.setBackgroundMusicVolume(0.25f);
    player.playBackgroundMusic(resource("sound/5eff_clear.wav"), true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 0.25f);
    player.pauseBackgroundMusic();
    player.resumeBackgroundMusic();
    player.stopBackgroundMusic(true);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.shutdown();
}

TEST(SdlAudioPlayer, WithoutADeviceEveryCallIsASilentNoOp) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    qz::SdlAudioPlayer player;
    EXPECT_FALSE(player.isAvailable());
    const std::string file = resource("sound/1eff_click.wav");
    EXPECT_FALSE(player.preloadEffect(file));
    EXPECT_EQ(player.playEffect(file, false, 2.f, 1.f, 1.f), 0u);
    player.pauseAllEffects();
    player.resumeAllEffects();
    player.stopAllEffects();
    player.playBackgroundMusic(file, true);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.setBackgroundMusicVolume(0.5f);
    player.shutdown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
