// A recording audio player and a sound manager wired to it, to a scheduler
// of the test's own and to a clock the test sets.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CommonSrc3/_common/SoundManager.h"
#include "data/TavrixUserDefaultManager.h"
#include "engine/Scheduler.h"
#include "engine/media/AudioPlayer.h"
#include "tests/platform/PlatformSandbox.h"

namespace sound_test {

// The arguments of one play call together with the handle it returned, so that a test can match
// the play with later pause, resume and stop entries in the log.
struct Play {
    std::string file;
    bool loop;
    float pitch, pan, gain;
    unsigned handle;
};

// Plays are kept as records, while pause, resume, stop and music calls go into one text log in the
// order they arrive. Comparing the whole log therefore also shows that no further call was made.
class FakeAudio : public qz::AudioPlayer {
  public:
    bool preloadEffect(const std::string& file) override {
        preloaded.insert(file);
        return true;
    }
    void unloadEffect(const std::string& file) override {
        // This list keeps each release, repeated ones included, while the preloaded set shows only
        // what is still held.
        unloaded.push_back(file);
        preloaded.erase(file);
    }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        // The handle is stored before it is advanced, so the record and the return value agree:
        // the first play has index 0 and handle 7, the second index 1 and handle 8.
        plays.push_back({file, loop, pitch, pan, gain, nextHandle});
        return nextHandle++;
    }
    void pauseEffect(unsigned h) override { log.push_back("pause " + std::to_string(h)); }
    void resumeEffect(unsigned h) override { log.push_back("resume " + std::to_string(h)); }
    void stopEffect(unsigned h) override { log.push_back("stop " + std::to_string(h)); }
    void pauseAllEffects() override { log.push_back("pauseAll"); }
    void resumeAllEffects() override { log.push_back("resumeAll"); }
    void stopAllEffects() override { log.push_back("stopAll"); }
    void playBackgroundMusic(const std::string& file, bool loop) override {
        log.push_back("music " + file + (loop ? " loop" : ""));
        // Only playing and stopping change this flag. A paused track still counts as playing here.
        musicOn = true;
    }
    void stopBackgroundMusic(bool) override {
        log.push_back("musicStop");
        musicOn = false;
    }
    void pauseBackgroundMusic() override { log.push_back("musicPause"); }
    void resumeBackgroundMusic() override { log.push_back("musicResume"); }
    void setBackgroundMusicVolume(float v) override { volume = v; }
    float getBackgroundMusicVolume() const override { return volume; }
    bool isBackgroundMusicPlaying() const override { return musicOn; }

    std::vector<Play> plays;
    std::vector<std::string> log;
    std::set<std::string> preloaded;
    std::vector<std::string> unloaded;
    unsigned nextHandle = 7;
    float volume = 1.f;
    bool musicOn = false;
};

// Each test gets a fresh settings store, so switches start as on a new install.
struct Rig {
    qz::testing::PlatformSandbox sandbox;
    FakeAudio audio;
    qz::Scheduler scheduler;
    double now = 1000.0;
    std::vector<int> vibrations;
    // The manager keeps pointers into this rig and functions that capture it, so the rig must
    // outlive it. Tests get this by declaring the rig first.
    std::unique_ptr<SoundManager> make() {
        SoundManager::Services s;
        s.audio = &audio;
        s.scheduler = &scheduler;
        // The time is read at each call, so a test moves the clock by changing the member after
        // the manager was made.
        s.clock = [this] { return now; };
        s.vibrate = [this](int ms) { vibrations.push_back(ms); };
        // The game's own settings store, as the application installs it.
        s.readSwitch = [](const char* key, bool fallback) {
            return TavrixUserDefaultManager::getBoolForKey(key, fallback);
        };
        s.storeSwitch = [](const char* key, bool on) {
            TavrixUserDefaultManager::setBoolForKey(key, on);
            // Written out with each change, so a store that is loaded again from its file already
            // has the new value.
            TavrixUserDefaultManager::flush();
        };
        return std::make_unique<SoundManager>(s);
    }
    // Runs frames of dt seconds for a while.
    void frames(float seconds, float dt = 1.f / 60.f) {
        // Adding up float steps is inexact, so 0.1 seconds may take six or seven frames of a
        // sixtieth. Tests should leave some room around a deadline, and dt must be above zero or
        // the loop would not end.
        for (float t = 0.f; t < seconds; t += dt) scheduler.update(dt);
    }
};

}  // namespace sound_test
