// The one owner of sound: a registry of short effects under integer ids in
// two groups, each with its own on/off switch; one music channel; and the
// touch and miss vibrations. Switches live in the encrypted user-default
// store. Plays may be requested from any thread: they are carried out on the
// main thread at the start of the next frame. Everything else is main-thread
// only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "CommonSrc3/_common/util/Singleton.h"
#include "engine/platform/Ref.h"

namespace qz {
class AudioPlayer;
class Scheduler;
}  // namespace qz

class SoundManager : public Singleton<SoundManager>, public qz::Ref {
  public:
    enum EffectType { EFF_ALL = 0, EFF_NORMAL = 1, EFF_GAME = 2 };

    struct EffectData {
        std::string file;
        bool preloaded = false;
    };
    struct BgmData {
        std::string file;
    };

    // What the manager plays through; empty members fall back to the engine's
    // audio player and scheduler, the wall clock, the platform bridge's
    // vibration and the switch store installed by setDefaultSwitchStore.
    // Tests hand in fakes.
    struct Services {
        qz::AudioPlayer* audio = nullptr;
        qz::Scheduler* scheduler = nullptr;
        std::function<double()> clock;     // seconds, microsecond resolution
        std::function<void(int)> vibrate;  // milliseconds
        // The persisted sound switches ("sound.bgm" and the others).
        std::function<bool(const char* key, bool fallback)> readSwitch;
        std::function<void(const char* key, bool on)> storeSwitch;
    };

    // The settings store that persists the switches lives in a layer above
    // this one; the application installs it before the first getInstance().
    // Until then the switches start at their defaults and are not kept.
    static void setDefaultSwitchStore(std::function<bool(const char*, bool)> read,
                                      std::function<void(const char*, bool)> store);

    SoundManager();
    explicit SoundManager(Services services);
    ~SoundManager() override;

    void addEffectFile(EffectType type, int id, std::string file);
    void addBgmFile(int id, std::string file, float volume);
    void preloadAllEffect(EffectType type);
    // The same, spread out: after `delay` seconds one effect a frame, so that
    // no frame of a screen that has just appeared grows by all the decoding.
    // An effect played before its turn loads when it is played.
    void preloadAllEffectStepwise(EffectType type, float delay);
    void preloadEffect(EffectType type, int id);
    void unloadEffect(EffectType type, int id);
    void unloadAllEffect(EffectType type, bool clear);

    void playEffect(EffectType type, int id, bool loop, float gain);
    void playEffectWithDelay(EffectType type, int id, float delay, bool loop, float gain);
    void playDefaultClick();
    void playDefaultDelete();
    void playDefaultSend();
    void pauseEffect(EffectType type, int id);
    void resumeEffect(EffectType type, int id);
    void stopEffect(EffectType type, int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    void setBgmVolume(float v);
    void playBgm(int id, bool loop);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    // The application going to the background and coming back.
    void pause();
    void resume();

    void setBGM(bool on);
    void setEFFNormal(bool on);
    void setEFFGame(bool on);
    void setTouchVibration(bool on);
    void setMissVibration(bool on);

    void playTouchVibration(int ms);
    void playMissVibration(int ms);

    // The registries and state, read by the settings screen and by tests.
    std::map<int, EffectData> normalEffects;
    std::map<int, EffectData> gameEffects;
    std::map<int, BgmData> bgmFiles;
    std::map<int, float> bgmVolumes;
    std::map<int, unsigned> normalPlaying;
    std::map<int, unsigned> gamePlaying;
    bool effNormalOn = true;
    bool effGameOn = true;
    bool bgmOn = true;
    bool touchVibrationOn = true;
    bool missVibrationOn = false;
    float bgmVolume = 1.0f;
    int currentBgm = -1;
    bool bgmPlaying = false;
    bool bgmPaused = false;
    double lastTouchVibration = 0.0;

    static constexpr const char* kStepwisePreloadKey = "preloadAllEffectStepwise";
    static constexpr const char* kKeyBgm = "sound.bgm";
    static constexpr const char* kKeyEffNormal = "sound.eff_normal";
    static constexpr const char* kKeyEffGame = "sound.eff_game";
    static constexpr const char* kKeyVibTouch = "sound.vib_touch";
    static constexpr const char* kKeyVibMiss = "sound.vib_miss";

  private:
    // Loads the not yet loaded effects of `type` (or both groups), at most
    // `limit` of them; how many it loaded.
    int preloadPending(EffectType type, int limit);
    qz::AudioPlayer& audio();
    qz::Scheduler& scheduler();
    // The main-thread half of a play: switch, registry, player.
    void playNow(EffectType type, int id, bool loop, float gain);
    std::map<int, EffectData>* group(EffectType type);
    void storeSwitch(const char* key, bool on);

    Services services_;
    // Plays already posted hold this only weakly: one that runs after the
    // manager is gone does nothing.
    std::shared_ptr<SoundManager*> alive_;
};
