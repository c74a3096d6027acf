#include "CommonSrc3/_common/SoundManager.h"

#include <cstdio>
#include <cstring>

#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/util/TimeUtil.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/media/SdlAudioPlayer.h"

namespace {

constexpr const char* kDelayKey = "playEffectWithDelay";
// Touch vibrations closer together than this are dropped, so that a fast
// drag does not queue one per cell.
constexpr double kTouchVibrationGap = 0.04;

// Misuse is reported, never fatal: one error line naming where it happened.
void reportMisuse(const char* function, int line) {
    // Cuts the directories off, so "a/b/SoundManager.cpp" prints as "SoundManager.cpp"; a path
    // without a slash is printed whole.
    const char* file = std::strrchr(__FILE__, '/');
    std::fprintf(stderr, "[error] %s: %s(%d): invalid use of the sound manager\n",
                 file != nullptr ? file + 1 : __FILE__, function, line);
}

}  // namespace

namespace {

struct SwitchStore {
    std::function<bool(const char*, bool)> read;
    std::function<void(const char*, bool)> store;
};

// A local static is built on first use, so the store can be set even during another unit's static
// initialization.
SwitchStore& defaultSwitchStore() {
    static SwitchStore store;
    return store;
}

}  // namespace

// Must be called before the manager is constructed: the constructor copies both functions, so a
// later call reaches only managers built afterwards.
void SoundManager::setDefaultSwitchStore(std::function<bool(const char*, bool)> read,
                                         std::function<void(const char*, bool)> store) {
    defaultSwitchStore() = {std::move(read), std::move(store)};
}

SoundManager::SoundManager() : SoundManager(Services{}) {}

// Services left empty by the caller are filled with the engine's own, so a caller can replace just
// some of them. The alive_ holder lets posted plays find out whether the manager still exists.
SoundManager::SoundManager(Services services)
    : services_(std::move(services)), alive_(std::make_shared<SoundManager*>(this)) {
    // Resolved here, on the main thread, so that plays posted from other
    // threads never race to fill them in.
    if (services_.audio == nullptr)
        services_.audio = qz::SdlAudioPlayer::getInstance();
    if (services_.scheduler == nullptr)
        services_.scheduler = qz::Director::getInstance()->getScheduler();
    if (!services_.readSwitch)
        services_.readSwitch = defaultSwitchStore().read;
    if (!services_.storeSwitch)
        services_.storeSwitch = defaultSwitchStore().store;
    // Ids 0, 1 and 2 are the ones playDefaultClick, playDefaultDelete and playDefaultSend ask for.
    // They are only registered here, not preloaded.
    normalEffects[0] = {"commonlib/sound/common_snd_click.wav", false};
    normalEffects[1] = {"commonlib/sound/common_snd_delete.wav", false};
    normalEffects[2] = {"commonlib/sound/common_snd_send.wav", false};
    // Without a store the fallback decides, so everything starts on except the miss vibration.
    auto read = [this](const char* key, bool fallback) {
        return services_.readSwitch ? services_.readSwitch(key, fallback) : fallback;
    };
    bgmOn = read(kKeyBgm, true);
    effNormalOn = read(kKeyEffNormal, true);
    effGameOn = read(kKeyEffGame, true);
    touchVibrationOn = read(kKeyVibTouch, true);
    missVibrationOn = read(kKeyVibMiss, false);
}

// Order matters: alive_ goes first so that plays already posted find nothing to lock, then the
// scheduler drops the delayed play, which holds a plain this. Only then are the effects unloaded
// and the maps cleared.
SoundManager::~SoundManager() {
    alive_.reset();
    if (services_.scheduler != nullptr)
        services_.scheduler->unscheduleAllForTarget(this);
    unloadAllEffect(EFF_ALL, true);
    bgmFiles.clear();
    bgmVolumes.clear();
    normalPlaying.clear();
    gamePlaying.clear();
}

qz::AudioPlayer& SoundManager::audio() {
    return *services_.audio;
}

qz::Scheduler& SoundManager::scheduler() {
    return *services_.scheduler;
}

// Null for EFF_ALL and any unknown value, so callers that accept an arbitrary type must check it.
std::map<int, SoundManager::EffectData>* SoundManager::group(EffectType type) {
    if (type == EFF_NORMAL)
        return &normalEffects;
    if (type == EFF_GAME)
        return &gameEffects;
    return nullptr;
}

void SoundManager::addEffectFile(EffectType type, int id, std::string file) {
    std::map<int, EffectData>* g = group(type);
    if (g == nullptr) {
        reportMisuse(__func__, __LINE__);
        return;
    }
    (*g)[id] = {std::move(file), false};
}

void SoundManager::addBgmFile(int id, std::string file, float volume) {
    bgmFiles[id] = {std::move(file)};
    // A negative volume means the track has none of its own and follows bgmVolume; zero is a real
    // volume and plays silently. File and volume are set together, which playBgm relies on.
    bgmVolumes[id] = volume;
}

int SoundManager::preloadPending(EffectType type, int limit) {
    int loaded = 0;
    for (EffectType t : {EFF_NORMAL, EFF_GAME}) {
        if (type != EFF_ALL && type != t)
            continue;
        for (auto& [id, data] : *group(t)) {
            if (loaded == limit)
                return loaded;
            if (data.preloaded)
                continue;
            audio().preloadEffect(data.file);
            data.preloaded = true;
            ++loaded;
        }
    }
    return loaded;
}

void SoundManager::preloadAllEffect(EffectType type) {
    preloadPending(type, -1);
}

void SoundManager::preloadAllEffectStepwise(EffectType type, float delay) {
    scheduler().schedule(
        [this, type](float) {
            if (preloadPending(type, 1) == 0) {
                scheduler().unschedule(kStepwisePreloadKey, this);
            }
        },
        this, 0.0f, qz::kRepeatForever, delay, false, kStepwisePreloadKey);
}

void SoundManager::preloadEffect(EffectType type, int id) {
    if (!effNormalOn)
        return;  // this switch gates both groups
    std::map<int, EffectData>* g = group(type);
    if (g == nullptr)
        return;
    auto it = g->find(id);
    if (it == g->end() || it->second.preloaded)
        return;
    audio().preloadEffect(it->second.file);
    it->second.preloaded = true;
}

// Also forgets the registration, so the id stays silent until addEffectFile registers it again.
void SoundManager::unloadEffect(EffectType type, int id) {
    std::map<int, EffectData>* g = group(type);
    if (g == nullptr)
        return;
    auto it = g->find(id);
    if (it == g->end())
        return;
    if (it->second.preloaded)
        audio().unloadEffect(it->second.file);
    g->erase(it);
}

void SoundManager::unloadAllEffect(EffectType type, bool clear) {
    for (EffectType t : {EFF_NORMAL, EFF_GAME}) {
        if (type != EFF_ALL && type != t)
            continue;
        std::map<int, EffectData>* g = group(t);
        for (auto& [id, data] : *g) {
            if (!data.preloaded)
                continue;
            audio().unloadEffect(data.file);
            data.preloaded = false;
        }
        // Without clear the registrations stay, so the effects can still be played or preloaded
        // again; with it the ids are gone.
        if (clear)
            g->clear();
    }
}

void SoundManager::playNow(EffectType type, int id, bool loop, float gain) {
    // Tested when the play runs, not when it was requested, so switching a group off also silences
    // plays still waiting. Any type but the two groups counts as off, which keeps group(type)
    // below from being null.
    bool on = type == EFF_NORMAL ? effNormalOn : (type == EFF_GAME ? effGameOn : false);
    if (!on)
        return;
    std::map<int, EffectData>* g = group(type);
    auto it = g->find(id);
    if (it == g->end())
        return;
    // Only the newest handle per id is kept: if effect 5 is started twice while the first still
    // sounds, a single stop reaches just the second.
    unsigned handle = audio().playEffect(it->second.file, loop, 1.0f, 0.0f, gain);
    (type == EFF_NORMAL ? normalPlaying : gamePlaying)[id] = handle;
}

// The request is carried by value and looked up on the main thread, so the maps are touched there
// and not on the calling thread. Locking keeps the holder alive, not the manager itself, so the
// manager has to be destroyed on the main thread as well.
void SoundManager::playEffect(EffectType type, int id, bool loop, float gain) {
    std::weak_ptr<SoundManager*> alive = alive_;
    scheduler().performFunctionInMainThread([alive, type, id, loop, gain] {
        if (auto self = alive.lock())
            (*self)->playNow(type, id, loop, gain);
    });
}

void SoundManager::playEffectWithDelay(EffectType type, int id, float delay, bool loop, float gain) {
    // A delayed game effect therefore needs two switches: this one now, and effGameOn when the
    // timer fires and playNow checks it.
    if (!effNormalOn)
        return;
    // One timer per key: while one delayed play is pending, further requests
    // only reset its interval, so a burst sounds once.
    scheduler().schedule([this, type, id, loop, gain](float) { playNow(type, id, loop, gain); }, this, 0.0f,
                         0, delay, false, kDelayKey);
}

void SoundManager::playDefaultClick() {
    playEffect(EFF_NORMAL, 0, false, 1.0f);
}
void SoundManager::playDefaultDelete() {
    playEffect(EFF_NORMAL, 1, false, 1.0f);
}
void SoundManager::playDefaultSend() {
    playEffect(EFF_NORMAL, 2, false, 1.0f);
}

// Single effects can be paused, resumed and stopped only in the normal group; a game effect is
// reached through the calls for all effects.
void SoundManager::pauseEffect(EffectType type, int id) {
    if (type != EFF_NORMAL)
        return;
    auto it = normalPlaying.find(id);
    if (it != normalPlaying.end())
        audio().pauseEffect(it->second);
}

void SoundManager::resumeEffect(EffectType type, int id) {
    if (type != EFF_NORMAL)
        return;
    auto it = normalPlaying.find(id);
    if (it != normalPlaying.end())
        audio().resumeEffect(it->second);
}

void SoundManager::stopEffect(EffectType type, int id) {
    if (type != EFF_NORMAL)
        return;
    auto it = normalPlaying.find(id);
    if (it != normalPlaying.end())
        audio().stopEffect(it->second);
}

void SoundManager::pauseAllEffects() {
    audio().pauseAllEffects();
}
void SoundManager::resumeAllEffects() {
    audio().resumeAllEffects();
}
void SoundManager::stopAllEffects() {
    audio().stopAllEffects();
}

// Applies at once, even to a track with its own volume. With a track registered at 0.3, a call
// with 0.8 makes it play at 0.8 until playBgm starts it again at 0.3.
void SoundManager::setBgmVolume(float v) {
    bgmVolume = v;
    audio().setBackgroundMusicVolume(v);
}

void SoundManager::playBgm(int id, bool loop) {
    // Asking for the track already playing does not restart it. A paused track counts as playing,
    // so it stays paused.
    if (bgmPlaying && id == currentBgm)
        return;
    audio().stopBackgroundMusic(false);
    // Reset before the lookup, so an unknown id leaves silence and no current track rather than
    // the old one.
    currentBgm = -1;
    bgmPlaying = false;
    auto file = bgmFiles.find(id);
    if (file == bgmFiles.end())
        return;
    currentBgm = id;
    if (!bgmOn)
        return;  // remembered, silent until music is switched on
    float volume = bgmVolume;
    auto v = bgmVolumes.find(id);
    if (v == bgmVolumes.end()) {
        reportMisuse(__func__, __LINE__);
    } else if (v->second >= 0.0f) {
        volume = v->second;
    }
    bgmPlaying = true;
    bgmPaused = false;
    audio().playBackgroundMusic(file->second.file, loop);
    audio().setBackgroundMusicVolume(volume);
}

// Keeps currentBgm, so resumeBgm can start the same track again from the beginning.
void SoundManager::stopBgm() {
    bgmPlaying = false;
    audio().stopBackgroundMusic(false);
}

void SoundManager::pauseBgm() {
    if (!bgmPlaying)
        return;
    // bgmPlaying stays true, which is how resumeBgm knows to continue the track instead of
    // starting it over.
    bgmPaused = true;
    audio().pauseBackgroundMusic();
}

void SoundManager::resumeBgm() {
    // Covers a stopped track and one asked for while music was off: playBgm(3) with the switch off
    // only remembers 3, and after setBGM(true) this call starts it. It always loops, whatever the
    // first request said. With no current track the id is -1, and nothing plays unless a file was
    // registered under it.
    if (!bgmPlaying) {
        playBgm(currentBgm, true);
        return;
    }
    if (!bgmOn)
        return;
    bgmPaused = false;
    audio().resumeBackgroundMusic();
    audio().setBackgroundMusicVolume(bgmVolume);
}

// Acts on the player alone and leaves bgmPlaying and bgmPaused as they were, so the manager's own
// record of the music is unchanged.
void SoundManager::pause() {
    audio().pauseBackgroundMusic();
    audio().pauseAllEffects();
}

void SoundManager::resume() {
    if (!bgmOn)
        return;
    audio().resumeBackgroundMusic();
    audio().resumeAllEffects();
}

void SoundManager::storeSwitch(const char* key, bool on) {
    // Without a store the switch still works but lasts only as long as this manager.
    if (services_.storeSwitch)
        services_.storeSwitch(key, on);
}

// Changes and stores the switch only. Music already playing goes on, and nothing starts, until one
// of the play, stop or resume calls is made.
void SoundManager::setBGM(bool on) {
    bgmOn = on;
    storeSwitch(kKeyBgm, on);
}

void SoundManager::setEFFNormal(bool on) {
    effNormalOn = on;
    storeSwitch(kKeyEffNormal, on);
}

void SoundManager::setEFFGame(bool on) {
    effGameOn = on;
    storeSwitch(kKeyEffGame, on);
}

void SoundManager::setTouchVibration(bool on) {
    touchVibrationOn = on;
    storeSwitch(kKeyVibTouch, on);
}

void SoundManager::setMissVibration(bool on) {
    missVibrationOn = on;
    storeSwitch(kKeyVibMiss, on);
}

void SoundManager::playTouchVibration(int ms) {
    if (!touchVibrationOn)
        return;
    double now = services_.clock ? services_.clock() : __getCurrentTick();
    // A last time of zero means no vibration yet, so the first one passes. A dropped request does
    // not move the last time: with touches at 10.00, 10.03 and 10.06 the second is dropped and the
    // third vibrates, so a long drag keeps pulsing.
    if (lastTouchVibration > 0.0 && now - lastTouchVibration <= kTouchVibrationGap)
        return;
    lastTouchVibration = now;
    if (services_.vibrate) {
        services_.vibrate(ms);
    } else {
        PlatformManager::getInstance()->playVibration(ms);
    }
}

// Has no minimum gap and leaves lastTouchVibration alone, so a miss is never dropped for coming
// too soon and does not hold back the next touch vibration.
void SoundManager::playMissVibration(int ms) {
    if (!missVibrationOn)
        return;
    if (services_.vibrate) {
        services_.vibrate(ms);
    } else {
        PlatformManager::getInstance()->playVibration(ms);
    }
}
