// The music channel and the vibrations of the sound manager.
#include <gtest/gtest.h>

#include <algorithm>

#include "CommonSrc3/_common/SoundManager.h"
#include "tests/common/SoundManagerFakes.h"

namespace {

using sound_test::Rig;

// Counts entries equal to the whole text, so "music music/a.ogg" would not match the looped entry
// "music music/a.ogg loop".
int count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(SoundManagerMusic, PlayingTheSameTrackAgainDoesNotRestartIt) {
    Rig rig;
    auto sm = rig.make();
    sm->addBgmFile(1, "music/a.ogg", 0.6f);
    sm->playBgm(1, true);
    sm->playBgm(1, true);
    // Two requests leave one start in the log, so the second was recognised as the current track
    // and did not reach the player.
    EXPECT_EQ(count(rig.audio.log, "music music/a.ogg loop"), 1);
    EXPECT_TRUE(sm->bgmPlaying);
    EXPECT_EQ(sm->currentBgm, 1);
    // The volume registered with the track is applied when it is played.
    EXPECT_FLOAT_EQ(rig.audio.volume, 0.6f);
}

TEST(SoundManagerMusic, AnUnregisteredTrackStopsTheCurrentOne) {
    Rig rig;
    auto sm = rig.make();
    sm->addBgmFile(1, "music/a.ogg", -1.f);
    sm->setBgmVolume(0.3f);
    sm->playBgm(1, false);
    EXPECT_FLOAT_EQ(rig.audio.volume, 0.3f);  // negative: the general volume applies
    // An unknown id is not ignored: the running track is stopped and the current id goes back to
    // -1, so a later resume has no old track to return to.
    sm->playBgm(99, true);
    EXPECT_FALSE(rig.audio.musicOn);
    EXPECT_EQ(sm->currentBgm, -1);
    EXPECT_FALSE(sm->bgmPlaying);
}

TEST(SoundManagerMusic, SwitchingMusicOffLeavesTheTrackPlayingUntilTheNextPlay) {
    Rig rig;
    auto sm = rig.make();
    sm->addBgmFile(1, "music/a.ogg", 1.f);
    sm->addBgmFile(2, "music/b.ogg", 1.f);
    sm->playBgm(1, true);
    sm->setBGM(false);
    // The switch itself does not touch the player. It is looked at by the next call that plays or
    // resumes.
    EXPECT_TRUE(rig.audio.musicOn);
    // With music off this call still stops track 1, then stores track 2 as the current one without
    // starting it.
    sm->playBgm(2, true);  // remembered but silent
    EXPECT_FALSE(rig.audio.musicOn);
    EXPECT_EQ(sm->currentBgm, 2);
    EXPECT_FALSE(sm->bgmPlaying);
    EXPECT_EQ(count(rig.audio.log, "music music/b.ogg loop"), 0);
    // Back on: resuming starts the remembered track.
    sm->setBGM(true);
    sm->resumeBgm();
    // Nothing was paused, so resuming has to start the track from its stored id. The entry ends in
    // "loop", so the loop flag of the silent call was remembered too.
    EXPECT_EQ(count(rig.audio.log, "music music/b.ogg loop"), 1);
}

TEST(SoundManagerMusic, PauseAndResumeFollowTheMusicSwitch) {
    Rig rig;
    auto sm = rig.make();
    sm->addBgmFile(1, "music/a.ogg", 1.f);
    sm->pauseBgm();  // nothing playing: nothing to pause
    EXPECT_EQ(count(rig.audio.log, "musicPause"), 0);
    sm->playBgm(1, true);
    sm->pauseBgm();
    EXPECT_TRUE(sm->bgmPaused);
    sm->resumeBgm();
    EXPECT_FALSE(sm->bgmPaused);
    // One pause is matched by one resume of the player, and the track is not started a second
    // time.
    EXPECT_EQ(count(rig.audio.log, "musicResume"), 1);

    // The application's background and foreground.
    sm->pause();
    EXPECT_EQ(count(rig.audio.log, "pauseAll"), 1);
    sm->setBGM(false);
    // The skipped resume must leave the music marked as paused, because the next one, with the
    // switch back on, still has to continue it.
    sm->resume();  // music off: nothing is resumed, effects neither
    EXPECT_EQ(count(rig.audio.log, "resumeAll"), 0);
    sm->setBGM(true);
    sm->resume();
    EXPECT_EQ(count(rig.audio.log, "resumeAll"), 1);
    // The first entry came from resumeBgm and the second from the last resume. The one made with
    // music off added none.
    EXPECT_EQ(count(rig.audio.log, "musicResume"), 2);
}

TEST(SoundManagerVibration, TouchVibrationsCloserThanFortyMillisecondsAreDropped) {
    struct Case {
        double gap;
        std::size_t vibrations;
    };
    // The gaps are in seconds: 0.03 is 30 milliseconds, under the limit, so only the first
    // vibration passes, and 0.05 is 50, so both do. Each case takes a new manager so that the time
    // of an earlier vibration cannot affect it.
    for (const Case& c : {Case{0.03, 1}, Case{0.05, 2}}) {
        Rig rig;
        auto sm = rig.make();
        sm->playTouchVibration(20);
        rig.now += c.gap;
        sm->playTouchVibration(20);
        EXPECT_EQ(rig.vibrations.size(), c.vibrations) << c.gap;
    }
}

TEST(SoundManagerVibration, SwitchesGateBothVibrations) {
    Rig rig;
    auto sm = rig.make();
    // This call is dropped by the stored default of the switch, before any test code has set it.
    sm->playMissVibration(100);  // off on a fresh install
    EXPECT_TRUE(rig.vibrations.empty());
    sm->setMissVibration(true);
    sm->playMissVibration(100);
    sm->playMissVibration(100);  // no rate limit
    EXPECT_EQ(rig.vibrations, (std::vector<int>{100, 100}));
    sm->setTouchVibration(false);
    sm->playTouchVibration(20);
    // The two entries are the miss vibrations from above, so the touch vibration added nothing
    // once its switch was off.
    EXPECT_EQ(rig.vibrations.size(), 2u);
}

}  // namespace
