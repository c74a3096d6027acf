// The SDL2_mixer player on the dummy audio driver (sound is produced and
// thrown away) and without any device at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/SdlAudioPlayer.h"
#include "tests/media/ShippedResources.h"

namespace {

std::string resource(const std::string& name) {
    return media_test::resourcesDir() + "/" + name;
}

TEST(SdlAudioPlayer, PlaysPausesAndStopsAnEffectByHandle) {
    // Set before the player is built, because SDL reads the driver name from the environment when
    // its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz::SdlAudioPlayer player;
    ASSERT_TRUE(player.isAvailable());
    const std::string file = resource("sound/5eff_clear.wav");
    EXPECT_TRUE(player.preloadEffect(file));
    EXPECT_TRUE(player.isEffectLoaded(file));
    // Both plays loop, so neither can end by itself between the checks. They share one file but
    // differ in pitch, pan and volume, and must still get separate handles; 0 would mean a refused
    // play.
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

TEST(SdlAudioPlayer, PitchedCopiesStayBoundedWithoutCuttingASoundingOne) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz::SdlAudioPlayer player;
    ASSERT_TRUE(player.isAvailable());
    const std::string file = resource("sound/2eff_move.wav");
    // This looping play keeps its pitched copy in use for the whole test; it is the one that must
    // survive when copies are dropped later.
    unsigned held = player.playEffect(file, true, 1.5f, 0.f, 0.f);
    ASSERT_NE(held, 0u);
    // Far outside the octave range: the same copy as its end of the range.
    player.playEffect(file, false, 0.01f, 0.f, 0.f);
    player.playEffect(file, false, 0.5f, 0.f, 0.f);
    player.playEffect(file, false, 100.f, 0.f, 0.f);
    player.playEffect(file, false, 2.f, 0.f, 0.f);
    // Pitches 0.01 and 0.5 share one copy, 100 and 2 share another, and the held 1.5 is the third.
    // Without clamping before the lookup there would be five.
    EXPECT_EQ(player.pitchedCopies(), 3u);
    // A slider sweeping the pitch: every step a new copy.
    for (int step = 0; step < 150; ++step) {
        // The pitch runs from 0.5 to 1.99 in steps of 0.01. Each play is stopped at once, which
        // leaves its copy idle and free to be dropped to make room.
        player.stopEffect(player.playEffect(file, false, 0.5f + 0.01f * static_cast<float>(step), 0.f, 0.f));
    }
    EXPECT_LE(player.pitchedCopies(), qz::SdlAudioPlayer::kMaxPitchedCopies);
    // The limit may be met only by dropping idle copies: freeing the one behind this handle would
    // cut a sound that is still being mixed.
    EXPECT_TRUE(player.isEffectPlaying(held));
    player.shutdown();
}

TEST(SdlAudioPlayer, WhenEveryChannelIsBusyAPlayIsRefusedAndTheOthersKeepSounding) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz::SdlAudioPlayer player;
    ASSERT_TRUE(player.isAvailable());
    const std::string file = resource("sound/1eff_click.wav");
    std::vector<unsigned> handles;
    // Plays are started until one is refused with 0. The ceiling of 100 ends the loop if no
    // refusal ever comes, and the ASSERT_LT below then reports it.
    for (unsigned h; (h = player.playEffect(file, true, 1.f, 0.f, 0.f)) != 0 && handles.size() < 100;)
        handles.push_back(h);
    ASSERT_GE(handles.size(), 8u);
    ASSERT_LT(handles.size(), 100u);  // the mixer has a fixed set of channels
    for (unsigned h : handles) EXPECT_TRUE(player.isEffectPlaying(h)) << h;
    // Frees a single channel, so the next play has to take the channel the old handle stood for.
    // The handle must therefore name the play and not just the channel.
    player.stopEffect(handles.front());
    unsigned next = player.playEffect(file, true, 1.f, 0.f, 0.f);
    EXPECT_NE(next, 0u);
    EXPECT_FALSE(player.isEffectPlaying(handles.front()));  // the old handle never reaches the new play
    EXPECT_TRUE(player.isEffectPlaying(next));
    player.shutdown();
}

TEST(SdlAudioPlayer, UnloadingASoundingEffectStopsItAndItCanPlayAgain) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz::SdlAudioPlayer player;
    ASSERT_TRUE(player.isAvailable());
    const std::string file = resource("sound/5eff_clear.wav");
    // One play at normal pitch and one at 1.3, because the second sounds from a pitched copy:
    // unloading has to stop both and release the copy as well as the original.
    unsigned plain = player.playEffect(file, true, 1.f, 0.f, 0.f);
    unsigned pitched = player.playEffect(file, true, 1.3f, 0.f, 0.f);
    ASSERT_TRUE(player.isEffectPlaying(plain));
    ASSERT_TRUE(player.isEffectPlaying(pitched));
    player.unloadEffect(file);
    EXPECT_FALSE(player.isEffectLoaded(file));
    EXPECT_FALSE(player.isEffectPlaying(plain));
    EXPECT_FALSE(player.isEffectPlaying(pitched));
    EXPECT_EQ(player.pitchedCopies(), 0u);
    // No preload comes before this, so playEffect has to load the file again and build the 1.3
    // copy anew.
    unsigned again = player.playEffect(file, false, 1.3f, 0.f, 0.f);
    EXPECT_TRUE(player.isEffectPlaying(again));
    player.shutdown();
}

TEST(SdlAudioPlayer, UnreadableFilesAndStaleHandlesAreHarmless) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz::SdlAudioPlayer player;
    ASSERT_TRUE(player.isAvailable());
    EXPECT_FALSE(player.preloadEffect("sound/no_such_effect.wav"));
    // A file that cannot be read gives handle 0, the same answer as a refused play, so callers
    // need a single check.
    EXPECT_EQ(player.playEffect("sound/no_such_effect.wav", false, 1.f, 0.f, 1.f), 0u);
    // Neither handle was given out by this player. There is no result to compare; the calls just
    // have to return and leave the player usable for the music check below.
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
    // Set before any track exists: the volume has to be remembered and still hold once the music
    // has started.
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
    // SDL has no driver of this name, so opening the audio device fails and the player has to go
    // on without one.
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
    // The environment belongs to the whole process, so the working driver is put back for tests
    // that run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A machine without a sound card, played with an ALSA set-up that names no
// card at all: the start says so in one line, not in ALSA's eight.
TEST(SdlAudioPlayer, WithoutASoundCardOneLineSaysSo) {
    const std::string config = ::testing::TempDir() + "alsa-without-cards.conf";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the child needs it.
    std::ofstream(config) << "# no card, no default device\n";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The player runs in a child process so that its whole standard error can be caught in a pipe,
    // including what the ALSA library prints itself, and so that the changed environment ends with
    // the child.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::setenv("SDL_AUDIODRIVER", "alsa", 1);
        ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
        qz::SdlAudioPlayer player;
        const bool available = player.isAvailable();
        // _exit does not flush stdio buffers, so it is done by hand. A plain exit would also run
        // the exit handlers inherited from the test program.
        std::fflush(stderr);
        ::_exit(available ? 3 : 0);
    }
    ::close(fds[1]);
    std::string err;
    std::array<char, 4096> buffer;
    // Reads until the child's end closes. That end of file comes only because the parent has
    // closed its own write end above, and reading before waiting keeps the child from blocking on
    // a full pipe.
    for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) {
        err.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // First rules out a child killed by a signal, then tells the exit codes apart: 0 for no
    // device, 3 for one that opened.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the device opened after all";
    // The whole text is compared, so a single extra line from ALSA fails the test.
    EXPECT_EQ(err, "no audio device: playing without sound\n");
}

}  // namespace
