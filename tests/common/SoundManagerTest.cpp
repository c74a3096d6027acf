/*
 * Drives the sound manager with a fake audio player and a scheduler that is stepped by hand, both
 * held by Rig. A test registers files, asks for a sound or a preload, advances time and then reads
 * what the fake player recorded. Effects start in a frame and not inside the call, so checks on
 * plays come after an update. A manager reads its switches from the stored settings when it is
 * made, and it still uses the player and the scheduler while it is destroyed, so the rig is
 * declared first and outlives it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/appCustomizeInfo.h"
#include "data/TavrixUserDefaultManager.h"
#include "tests/common/SoundManagerFakes.h"

namespace {

using sound_test::Rig;

// Nothing has been stored yet, so these are the defaults a manager takes when its keys are absent.
TEST(SoundManager, FreshInstallHasEffectsMusicAndTouchVibrationOnMissVibrationOff) {
    Rig rig;
    auto sm = rig.make();
    EXPECT_TRUE(sm->effNormalOn);
    EXPECT_TRUE(sm->effGameOn);
    EXPECT_TRUE(sm->bgmOn);
    EXPECT_TRUE(sm->touchVibrationOn);
    EXPECT_FALSE(sm->missVibrationOn);
    // The shared interface sounds are registered from the start.
    EXPECT_EQ(sm->normalEffects.at(0).file, "commonlib/sound/common_snd_click.wav");
    EXPECT_EQ(sm->normalEffects.at(1).file, "commonlib/sound/common_snd_delete.wav");
    EXPECT_EQ(sm->normalEffects.at(2).file, "commonlib/sound/common_snd_send.wav");
}

TEST(SoundManager, SwitchesAreStoredAtOnceAndReadBackByTheNextManager) {
    Rig rig;
    {
        // The inner block destroys the first manager before the second is made, so the values can
        // reach the second only through the store.
        auto sm = rig.make();
        sm->setEFFNormal(false);
        sm->setMissVibration(true);
        sm->setBGM(false);
    }
    // The store file is read again, as at the next start of the game.
    qz::UserDefault::getInstance()->setFilePath(qz::UserDefault::getInstance()->getFilePath());
    auto sm = rig.make();
    EXPECT_FALSE(sm->effNormalOn);
    EXPECT_TRUE(sm->missVibrationOn);
    EXPECT_FALSE(sm->bgmOn);
    // This switch was never touched and keeps its default, which shows that storing one does not
    // disturb the others.
    EXPECT_TRUE(sm->effGameOn);
}

TEST(SoundManager, PlaysRunOnTheMainThreadAtTheNextFrame) {
    Rig rig;
    auto sm = rig.make();
    sm->addEffectFile(SoundManager::EFF_NORMAL, 500, "sound/1eff_click.wav");
    // Called from another thread and joined, so the empty list below means that the call merely
    // queued the play.
    std::thread other([&] { sm->playEffect(SoundManager::EFF_NORMAL, 500, false, 0.5f); });
    other.join();
    EXPECT_TRUE(rig.audio.plays.empty());
    rig.scheduler.update(0.016f);
    ASSERT_EQ(rig.audio.plays.size(), 1u);
    const sound_test::Play& p = rig.audio.plays[0];
    EXPECT_EQ(p.file, "sound/1eff_click.wav");
    EXPECT_FALSE(p.loop);
    // Pitch and pan are fixed at neutral values; of the three settings only the gain comes from
    // the caller.
    EXPECT_FLOAT_EQ(p.pitch, 1.f);
    EXPECT_FLOAT_EQ(p.pan, 0.f);
    EXPECT_FLOAT_EQ(p.gain, 0.5f);
    // The player's handle is kept under the effect's id. Pausing, resuming and stopping later find
    // the sound through it.
    EXPECT_EQ(sm->normalPlaying.at(500), p.handle);
}

TEST(SoundManager, UnregisteredIdsAndSwitchedOffGroupsAreSilent) {
    Rig rig;
    auto sm = rig.make();
    sm->addEffectFile(SoundManager::EFF_NORMAL, 500, "sound/1eff_click.wav");
    sm->addEffectFile(SoundManager::EFF_GAME, 9, "sound/game.wav");
    sm->addEffectFile(SoundManager::EFF_ALL, 10, "sound/nowhere.wav");  // refused
    // Both groups are summed, so the check fails wherever the refused file might have landed.
    EXPECT_EQ(sm->normalEffects.count(10) + sm->gameEffects.count(10), 0u);
    sm->playEffect(SoundManager::EFF_NORMAL, 777, false, 1.f);
    // The id is registered as a normal effect, but EFF_ALL names no single group and cannot be
    // played.
    sm->playEffect(SoundManager::EFF_ALL, 500, false, 1.f);
    sm->setEFFGame(false);
    sm->playEffect(SoundManager::EFF_GAME, 9, false, 1.f);
    rig.scheduler.update(0.016f);
    EXPECT_TRUE(rig.audio.plays.empty());
}

TEST(SoundManager, MisuseWritesOneErrorLineNamingTheFunctionAndCarriesOn) {
    Rig rig;
    auto sm = rig.make();
    // The capture has to start before the misuse, since it only sees what is written from then on.
    testing::internal::CaptureStderr();
    sm->addEffectFile(SoundManager::EFF_ALL, 3, "sound/x.wav");
    std::string added = testing::internal::GetCapturedStderr();
    EXPECT_NE(added.find("SoundManager.cpp"), std::string::npos) << added;
    EXPECT_NE(added.find("addEffectFile("), std::string::npos) << added;
    EXPECT_EQ(sm->normalEffects.count(3) + sm->gameEffects.count(3), 0u);

    // A track whose volume entry went missing still plays, at the general volume.
    sm->addBgmFile(4, "music/a.ogg", 0.2f);
    // Taken out of the map directly to reach a state where the track is registered but has no
    // volume of its own.
    sm->bgmVolumes.erase(4);
    // Different from the track's own 0.2, so the 0.7 expected at the end can only be the general
    // volume.
    sm->setBgmVolume(0.7f);
    testing::internal::CaptureStderr();
    sm->playBgm(4, true);
    std::string played = testing::internal::GetCapturedStderr();
    EXPECT_NE(played.find("playBgm("), std::string::npos) << played;
    // Counting newlines proves a single line; a message repeated for the same misuse would fail
    // here.
    EXPECT_EQ(std::count(played.begin(), played.end(), '\n'), 1);
    EXPECT_TRUE(sm->bgmPlaying);
    EXPECT_FLOAT_EQ(rig.audio.volume, 0.7f);
}

TEST(SoundManager, StepwisePreloadWaitsItsDelayThenTakesOneEffectAFrame) {
    Rig rig;
    auto sm = rig.make();
    // The table's thirty join the three shared sounds, so 33 effects are registered.
    for (const auto& e : appCustomizeInfo::audioTable())
        sm->addEffectFile(SoundManager::EFF_NORMAL, e.id, e.file);
    sm->preloadEffect(SoundManager::EFF_NORMAL, 500);  // already loaded: not loaded again
    // Clears the fake's record only. The manager still has 500 marked as loaded, so the record now
    // shows what the stepwise run adds.
    rig.audio.preloaded.clear();
    sm->preloadAllEffectStepwise(SoundManager::EFF_ALL, 0.3f);
    rig.frames(0.25f);
    EXPECT_TRUE(rig.audio.preloaded.empty()) << "nothing before the delay";
    // This frame brings the time to about 0.35 s, past the 0.3 s delay, and already loads one
    // effect. The two short frames after it load one each, which makes three.
    rig.scheduler.update(0.1f);
    rig.scheduler.update(1.f / 60.f);
    rig.scheduler.update(1.f / 60.f);
    EXPECT_EQ(rig.audio.preloaded.size(), 3u) << "one a frame";
    rig.frames(2.f);
    // 33 registered less the one loaded beforehand. Two seconds are far more than the 29 frames
    // still needed.
    EXPECT_EQ(rig.audio.preloaded.size(), 32u);  // all but the one loaded before
    EXPECT_EQ(rig.audio.preloaded.count("sound/1eff_click.wav"), 0u);
    for (const auto& [id, data] : sm->normalEffects) EXPECT_TRUE(data.preloaded) << id;
    EXPECT_FALSE(rig.scheduler.isScheduled(SoundManager::kStepwisePreloadKey, sm.get()))
        << "the timer ends with the last effect";
}

TEST(SoundManager, EffectsSwitchedOffPlayNothingScheduleNothingButStillPreload) {
    Rig rig;
    // Stored before the manager is made, because the switches are read at that moment.
    TavrixUserDefaultManager::setBoolForKey(SoundManager::kKeyEffNormal, false);
    auto sm = rig.make();
    ASSERT_FALSE(sm->effNormalOn);
    for (const auto& e : appCustomizeInfo::audioTable())
        sm->addEffectFile(SoundManager::EFF_NORMAL, e.id, e.file);
    sm->preloadEffect(SoundManager::EFF_NORMAL, 500);  // the single preload is gated by the switch
    EXPECT_TRUE(rig.audio.preloaded.empty());
    // Loading everything ignores the switch, so the sounds are ready if the player turns effects
    // on later.
    sm->preloadAllEffect(SoundManager::EFF_ALL);
    EXPECT_EQ(rig.audio.preloaded.size(), 33u);  // the game's thirty and the three shared ones
    sm->playEffect(SoundManager::EFF_NORMAL, 500, false, 1.f);
    sm->playDefaultClick();
    sm->playEffectWithDelay(SoundManager::EFF_NORMAL, 502, 0.01f, false, 1.f);
    // With the group off, the delayed request is dropped at once and leaves no timer behind.
    EXPECT_FALSE(rig.scheduler.isScheduled("playEffectWithDelay", sm.get()));
    rig.frames(0.5f);
    EXPECT_TRUE(rig.audio.plays.empty());
}

TEST(SoundManager, TenDelayedRequestsInOneGoSoundOnce) {
    Rig rig;
    auto sm = rig.make();
    sm->addEffectFile(SoundManager::EFF_NORMAL, 502, "sound/3eff_moveback.wav");
    // The delays run from 0 to 0.09 s. The requests share one effect id and collapse into a single
    // play, so a burst does not stack the same sound.
    for (int i = 0; i < 10; ++i)
        sm->playEffectWithDelay(SoundManager::EFF_NORMAL, 502, 0.01f * i, false, 1.f);
    // One second is well past the longest delay, so a second play would have shown up by now.
    rig.frames(1.f);
    ASSERT_EQ(rig.audio.plays.size(), 1u);
    EXPECT_EQ(rig.audio.plays[0].file, "sound/3eff_moveback.wav");
    // Once that one has sounded, a new request sounds again.
    sm->playEffectWithDelay(SoundManager::EFF_NORMAL, 502, 0.05f, false, 1.f);
    rig.frames(0.2f);
    EXPECT_EQ(rig.audio.plays.size(), 2u);
}

TEST(SoundManager, DelayedPlayWaitsForItsDelayAndTestsTheGroupSwitchWhenItFires) {
    Rig rig;
    auto sm = rig.make();
    sm->addEffectFile(SoundManager::EFF_NORMAL, 505, "sound/6eff_fail.wav");
    sm->playEffectWithDelay(SoundManager::EFF_NORMAL, 505, 0.2f, false, 1.f);
    rig.frames(0.1f);
    EXPECT_TRUE(rig.audio.plays.empty());
    // 0.3 s in all, past the 0.2 s delay.
    rig.frames(0.2f);
    EXPECT_EQ(rig.audio.plays.size(), 1u);

    sm->playEffectWithDelay(SoundManager::EFF_NORMAL, 505, 0.2f, false, 1.f);
    // The request was accepted while the group was on. The switch is tested again when the timer
    // fires, so the count stays at one.
    sm->setEFFNormal(false);  // switched off while the request waits
    rig.frames(0.5f);
    EXPECT_EQ(rig.audio.plays.size(), 1u);
}

TEST(SoundManager, ConnectScaleIdsPlayTheirNoteFiles) {
    Rig rig;
    auto sm = rig.make();
    for (const auto& e : appCustomizeInfo::audioTable())
        sm->addEffectFile(SoundManager::EFF_NORMAL, e.id, e.file);
    // The game maps note k to id 510 + k and every k of 20 or more to 529.
    const std::pair<int, const char*> cases[] = {{510, "sound/eff_con00.wav"},
                                                 {529, "sound/eff_con19.wav"},
                                                 {500, "sound/1eff_click.wav"},
                                                 {509, "sound/10eff_star.wav"}};
    for (const auto& [id, file] : cases) {
        sm->playEffect(SoundManager::EFF_NORMAL, id, false, 1.f);
        rig.scheduler.update(0.016f);
        // Fatal, because back() on an empty list is undefined. Each turn adds one play, so the
        // last entry belongs to this id.
        ASSERT_FALSE(rig.audio.plays.empty());
        EXPECT_EQ(rig.audio.plays.back().file, file) << id;
    }
}

TEST(SoundManager, PauseResumeAndStopActOnTheLatestPlayOfNormalEffectsOnly) {
    Rig rig;
    auto sm = rig.make();
    sm->addEffectFile(SoundManager::EFF_NORMAL, 500, "a.wav");
    // The same id in both groups: the registries are separate, and a mix-up between them would
    // show in the log.
    sm->addEffectFile(SoundManager::EFF_GAME, 500, "b.wav");
    sm->playEffect(SoundManager::EFF_NORMAL, 500, true, 1.f);
    sm->playEffect(SoundManager::EFF_NORMAL, 500, true, 1.f);
    sm->playEffect(SoundManager::EFF_GAME, 500, true, 1.f);
    rig.scheduler.update(0.016f);
    ASSERT_EQ(rig.audio.plays.size(), 3u);
    // Plays run in the order they were asked for, so index 0 is the first, 1 the second of the
    // same id and 2 the game effect. The second play's handle has replaced the first.
    unsigned latest = rig.audio.plays[1].handle;
    sm->pauseEffect(SoundManager::EFF_GAME, 500);  // the game group: nothing
    sm->pauseEffect(SoundManager::EFF_NORMAL, 500);
    sm->resumeEffect(SoundManager::EFF_NORMAL, 500);
    sm->stopEffect(SoundManager::EFF_NORMAL, 500);
    sm->stopEffect(SoundManager::EFF_NORMAL, 501);  // never played: nothing
    std::vector<std::string> expected = {"pause " + std::to_string(latest),
                                         "resume " + std::to_string(latest),
                                         "stop " + std::to_string(latest)};
    // The whole log is compared, so a call on the older handle or on the game effect would fail
    // the test just as a lost one would.
    EXPECT_EQ(rig.audio.log, expected);
}

TEST(SoundManager, PreloadAndUnloadFollowTheRegistry) {
    Rig rig;
    auto sm = rig.make();
    sm->addEffectFile(SoundManager::EFF_GAME, 1, "g.wav");
    sm->preloadEffect(SoundManager::EFF_GAME, 1);
    EXPECT_TRUE(sm->gameEffects.at(1).preloaded);
    // Unloading a single effect both releases the file and takes it out of the registry.
    sm->unloadEffect(SoundManager::EFF_GAME, 1);
    EXPECT_EQ(sm->gameEffects.count(1), 0u);
    EXPECT_EQ(rig.audio.unloaded, std::vector<std::string>{"g.wav"});

    sm->preloadAllEffect(SoundManager::EFF_NORMAL);
    // The last argument decides whether the entries go too. With false they stay, marked as not
    // loaded, and can be preloaded again.
    sm->unloadAllEffect(SoundManager::EFF_NORMAL, false);  // released, still registered
    EXPECT_EQ(sm->normalEffects.size(), 3u);
    EXPECT_FALSE(sm->normalEffects.at(0).preloaded);
    // One game effect from before and the three shared sounds.
    EXPECT_EQ(rig.audio.unloaded.size(), 4u);
    sm->unloadAllEffect(SoundManager::EFF_ALL, true);
    EXPECT_TRUE(sm->normalEffects.empty());
    EXPECT_EQ(rig.audio.unloaded.size(), 4u);  // nothing was held any more

    sm->addEffectFile(SoundManager::EFF_GAME, 5, "h.wav");
    sm->preloadAllEffect(SoundManager::EFF_ALL);
    sm.reset();  // the manager going away releases what it still holds
    EXPECT_EQ(rig.audio.unloaded.back(), "h.wav");
    // The fake drops a file from this set when it is unloaded, so an empty set means that nothing
    // was left loaded.
    EXPECT_TRUE(rig.audio.preloaded.empty());
}

TEST(SoundManager, PlaysStillWaitingWhenTheManagerGoesAwayNeverRun) {
    Rig rig;
    auto sm = rig.make();
    sm->addEffectFile(SoundManager::EFF_NORMAL, 505, "sound/6eff_fail.wav");
    // One play waits on a timer and the next for the coming frame. Both kinds have to be dropped
    // with the manager, or they would call into a destroyed object.
    sm->playEffectWithDelay(SoundManager::EFF_NORMAL, 505, 0.1f, false, 1.f);
    sm->playEffect(SoundManager::EFF_NORMAL, 505, false, 1.f);
    const void* target = sm.get();  // compared only, never followed
    sm.reset();
    EXPECT_FALSE(rig.scheduler.isScheduled("playEffectWithDelay", target));
    // Runs past both waits; a callback left behind would play here.
    rig.frames(0.5f);
    EXPECT_TRUE(rig.audio.plays.empty());
}

TEST(SoundManager, EveryRegisteredGameEffectExistsInTheShippedResources) {
    const char* env = std::getenv("QZ_RESOURCES");
    std::string dir = env != nullptr ? env : std::string(QZ_BINARY_DIR) + "/Resources";
    ASSERT_EQ(appCustomizeInfo::audioTable().size(), 30u);
    // Ids must run from 500 to 529 without a gap and in table order. The game reaches its notes by
    // adding to 510, so one id out of place would shift the scale.
    int id = 500;
    for (const auto& e : appCustomizeInfo::audioTable()) {
        EXPECT_EQ(e.id, id++);
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + e.file)) << e.file;
    }
    Rig rig;
    auto sm = rig.make();
    // A new manager holds just the shared interface sounds, which are not in the game's table and
    // so are checked separately.
    for (const auto& [sid, data] : sm->normalEffects)
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + data.file)) << data.file;
}

}  // namespace
