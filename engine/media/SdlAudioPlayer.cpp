/*
 * Plays effects and music through SDL2_mixer, opening the device on the first call that needs it.
 * An effect goes from file name to cached chunk, then to a resampled copy if its pitch differs,
 * then to a free mixer channel. The caller gets a handle, which channelHandle_ ties to that
 * channel, so pause, resume and stop must first translate the handle back and do nothing once the
 * sound has ended. Music uses one separate slot that remembers its file. shutdown releases all of
 * it and lets a later call open the device again.
 */
#include "engine/media/SdlAudioPlayer.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define QZ_QUIET_ALSA 1
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/media/PitchShift.h"
#include "engine/platform/FileUtils.h"

namespace qz {

namespace {

// Sizes both the mixer's channel pool and channelHandle_, so a channel number indexes that vector
// directly.
constexpr int kChannels = 32;

std::string resolve(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    // The browser build ships its sounds as Ogg Vorbis, a tenth of the
    // download, under the same names ending in .ogg.
    constexpr std::string_view kWav = ".wav";
    // Tried only when the .wav itself is not found: click.wav becomes click.ogg. The size test
    // leaves out a name that is nothing but the extension.
    if (full.empty() && file.size() > kWav.size() && file.ends_with(kWav)) {
        full = files->fullPathForFilename(file.substr(0, file.size() - kWav.size()) + ".ogg");
    }
    // An unresolved name goes on unchanged, and the mixer's loader then succeeds or fails on it.
    return full.empty() ? file : full;
}

#if QZ_QUIET_ALSA
// ALSA's library reports every step of a failed look-up of a sound card on
// standard error, eight lines on a machine without one, while SDL tries its
// ALSA driver. Its error handler is silenced while the device is opened: SDL
// loads the same library, so the handler set here is the one it reports
// through. Without the library there is nothing to silence.
class QuietAlsa {
  public:
    QuietAlsa() {
        lib_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (lib_ != nullptr) {
            setHandler_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        }
        if (setHandler_ != nullptr) {
            setHandler_(&quiet);
        }
    }
    ~QuietAlsa() {
        // The handler is reset before the library is closed, since the pointer to the setter leads
        // into that library.
        if (setHandler_ != nullptr) {
            setHandler_(nullptr);  // ALSA's own handler again
        }
        if (lib_ != nullptr) {
            dlclose(lib_);
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

  private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void quiet(const char*, int, const char*, int, const char*, ...) {}

    void* lib_ = nullptr;
    SetHandler setHandler_ = nullptr;
};
#else
// Empty type for other platforms, so isAvailable can declare its guard without a conditional.
struct QuietAlsa {};
#endif

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64; values outside the range are held to its
// ends.
int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

// Allocated once and not deleted here, so the destructor does not run at program exit; an orderly
// close needs a call to shutdown.
SdlAudioPlayer* SdlAudioPlayer::getInstance() {
    static SdlAudioPlayer* instance = new SdlAudioPlayer();
    return instance;
}

SdlAudioPlayer::SdlAudioPlayer() = default;

SdlAudioPlayer::~SdlAudioPlayer() {
    shutdown();
}

bool SdlAudioPlayer::isAvailable() {
    // A failed attempt is remembered and answers false at once, so a machine without sound does
    // not retry the device on every play. shutdown clears the flag.
    if (open_ || triedOpen_)
        return open_;
    triedOpen_ = true;
    bool opened = false;
    {
        // The inner scope ends the silencing as soon as the attempt is over, whether it worked or
        // not.
        const QuietAlsa quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            opened = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
            if (!opened) {
                // Balances the successful SDL_InitSubSystem, which SDL counts by reference.
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!opened) {
        // The game goes on silent; one line says why there is no sound.
        std::fputs("no audio device: playing without sound\n", stderr);
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may differ from what was requested, so its real format and channel count are read
    // back; pitchedChunk needs both to interpret sample bytes.
    Mix_QuerySpec(&freq, &format, &channels);
    sampleFormat_ = format;
    channelsOut_ = channels;
    Mix_AllocateChannels(kChannels);
    // Zero marks a channel that has not played anything yet; playEffect never hands out 0 as a
    // handle.
    channelHandle_.assign(kChannels, 0);
    open_ = true;
    return true;
}

void SdlAudioPlayer::shutdown() {
    if (!open_) {
        triedOpen_ = false;
        return;
    }
    // Playback halts first, then the data is freed, and the device closes last, so the mixer is
    // not left reading released samples.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr)
        Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
    // Each chunk is freed while its sample buffer still exists; clearing the map then releases the
    // buffers, which the mixer does not own.
    for (auto& [key, p] : pitched_) Mix_FreeChunk(p.chunk);
    pitched_.clear();
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    triedOpen_ = false;
    channelHandle_.clear();
}

Mix_Chunk* SdlAudioPlayer::chunkFor(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end())
        return it->second;
    // A failed load is not cached, so the next request for the file tries again.
    Mix_Chunk* chunk = Mix_LoadWAV(resolve(file).c_str());
    if (chunk != nullptr)
        chunks_[file] = chunk;
    return chunk;
}

bool SdlAudioPlayer::preloadEffect(const std::string& file) {
    if (!isAvailable())
        return false;
    return chunkFor(file) != nullptr;
}

void SdlAudioPlayer::freePitched(const std::string& file) {
    for (auto it = pitched_.begin(); it != pitched_.end();) {
        if (it->first.first == file) {
            Mix_FreeChunk(it->second.chunk);  // halts the channels playing it
            it = pitched_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlAudioPlayer::unloadEffect(const std::string& file) {
    if (!open_)
        return;
    freePitched(file);
    auto it = chunks_.find(file);
    if (it == chunks_.end())
        return;
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

// Mix_GetChunk can still name the last chunk of a finished channel, hence the test of Mix_Playing
// too. A paused channel counts as playing, so its chunk is protected as well.
bool SdlAudioPlayer::isChunkSounding(const Mix_Chunk* chunk) const {
    for (std::size_t c = 0; c < channelHandle_.size(); ++c)
        if (Mix_Playing(static_cast<int>(c)) && Mix_GetChunk(static_cast<int>(c)) == chunk)
            return true;
    return false;
}

// Picks the lowest lastUse among copies no channel is using. With 48 copies and 32 channels at
// least 16 are idle; if none were, nothing would be dropped.
void SdlAudioPlayer::dropOldestSilentCopy() {
    auto oldest = pitched_.end();
    for (auto it = pitched_.begin(); it != pitched_.end(); ++it) {
        if (isChunkSounding(it->second.chunk))
            continue;
        if (oldest == pitched_.end() || it->second.lastUse < oldest->second.lastUse)
            oldest = it;
    }
    if (oldest == pitched_.end())
        return;
    Mix_FreeChunk(oldest->second.chunk);
    pitched_.erase(oldest);
}

// Returns a cached or new resampled copy, falling back to the base chunk whenever a copy is not
// needed or cannot be made. The result stays owned by the player.
Mix_Chunk* SdlAudioPlayer::pitchedChunk(const std::string& file, Mix_Chunk* base, float pitch) {
    // A pitch that is not a positive number plays the recording unchanged;
    // any other is held to the octave range.
    if (!(pitch > 0.f))
        return base;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    // Hundredths make a stable map key: 1.234 becomes 123 and is resampled at 1.23, so pitches
    // sharing a key share one copy. A pitch of 1.004 becomes 100 and uses the recording itself.
    int key = static_cast<int>(std::lround(pitch * 100.f));
    if (key == 100)
        return base;
    auto found = pitched_.find({file, key});
    if (found != pitched_.end()) {
        found->second.lastUse = ++useCount_;
        return found->second.chunk;
    }

    PitchedChunk p;
    const float step = static_cast<float>(key) / 100.f;
    if (sampleFormat_ == AUDIO_S16SYS) {
        // alen counts bytes, not samples: 8 bytes are four 16-bit samples, or two stereo frames.
        std::vector<std::int16_t> in(base->alen / sizeof(std::int16_t));
        std::memcpy(in.data(), base->abuf, in.size() * sizeof(std::int16_t));
        std::vector<std::int16_t> out = resampleForPitch(in, channelsOut_, step);
        p.samples.resize(out.size() * sizeof(std::int16_t));
        std::memcpy(p.samples.data(), out.data(), p.samples.size());
    } else if (sampleFormat_ == AUDIO_F32SYS) {
        std::vector<float> in(base->alen / sizeof(float));
        std::memcpy(in.data(), base->abuf, in.size() * sizeof(float));
        std::vector<float> out = resampleForPitch(in, channelsOut_, step);
        p.samples.resize(out.size() * sizeof(float));
        std::memcpy(p.samples.data(), out.data(), p.samples.size());
    } else {
        return base;  // other device formats play at the recorded pitch
    }
    if (p.samples.empty())
        return base;
    // The mixer keeps a pointer to these bytes without copying them, so samples must live as long
    // as the chunk.
    p.chunk = Mix_QuickLoad_RAW(p.samples.data(), static_cast<Uint32>(p.samples.size()));
    if (p.chunk == nullptr)
        return base;
    // Varied pitches would otherwise keep a copy each for the whole run.
    if (pitched_.size() >= kMaxPitchedCopies)
        dropOldestSilentCopy();
    // Stamped from the counter that cache hits also advance, so a larger value means more recent
    // use.
    p.lastUse = ++useCount_;
    Mix_Chunk* chunk = p.chunk;
    // Moving the vector hands over its heap buffer unchanged, so the chunk's pointer into it stays
    // valid.
    pitched_.emplace(std::make_pair(file, key), std::move(p));
    return chunk;
}

unsigned SdlAudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!isAvailable())
        return 0;
    Mix_Chunk* chunk = chunkFor(file);
    if (chunk == nullptr)
        return 0;
    chunk = pitchedChunk(file, chunk, pitch);
    // Channel -1 asks for the first free one; when all are busy the call fails and the play is
    // dropped. A loop count of -1 repeats endlessly and 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelHandle_.size()))
        return 0;
    // Volume and panning are set on every play because channels are reused and would keep the
    // previous effect's volume.
    Mix_Volume(channel, toMixVolume(gain));
    float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: centre gives 255 and 255, while 0.5 gives left 128 and
    // right 255.
    auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
    auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);
    unsigned handle = nextHandle_++;
    // After the counter wraps, 0 is skipped because it means that no effect was played.
    if (nextHandle_ == 0)
        nextHandle_ = 1;
    channelHandle_[channel] = handle;
    return handle;
}

// Reusing a channel overwrites its handle, so an old handle finds nothing and cannot affect the
// newer sound. A finished sound gives -1, but a paused one keeps its channel and can be resumed.
int SdlAudioPlayer::channelOf(unsigned handle) const {
    if (handle == 0 || !open_)
        return -1;
    for (std::size_t c = 0; c < channelHandle_.size(); ++c)
        if (channelHandle_[c] == handle)
            return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
    return -1;
}

bool SdlAudioPlayer::isEffectPlaying(unsigned handle) const {
    return channelOf(handle) >= 0;
}

void SdlAudioPlayer::pauseEffect(unsigned handle) {
    int c = channelOf(handle);
    if (c >= 0)
        Mix_Pause(c);
}

void SdlAudioPlayer::resumeEffect(unsigned handle) {
    int c = channelOf(handle);
    if (c >= 0)
        Mix_Resume(c);
}

void SdlAudioPlayer::stopEffect(unsigned handle) {
    int c = channelOf(handle);
    if (c >= 0)
        Mix_HaltChannel(c);
}

// The calls for all channels act only on an open device and do not open one.
void SdlAudioPlayer::pauseAllEffects() {
    if (open_)
        Mix_Pause(-1);
}

void SdlAudioPlayer::resumeAllEffects() {
    if (open_)
        Mix_Resume(-1);
}

void SdlAudioPlayer::stopAllEffects() {
    if (open_)
        Mix_HaltChannel(-1);
}

void SdlAudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    if (!isAvailable())
        return;
    // Asking for the loaded file again skips the load and restarts it from the beginning.
    if (music_ == nullptr || musicFile_ != file) {
        Mix_HaltMusic();
        if (music_ != nullptr)
            Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(resolve(file).c_str());
        // A failed load leaves the name empty, so it does not pass for the current track.
        musicFile_ = music_ != nullptr ? file : std::string();
    }
    if (music_ == nullptr)
        return;
    // Applies a volume that may have been set before the device was open.
    Mix_VolumeMusic(toMixVolume(musicVolume_));
    // Music counts plays, so 1 means once, where the effect call above uses 0.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

// Without releaseData the track stays loaded, and playing the same file again needs no disk
// access.
void SdlAudioPlayer::stopBackgroundMusic(bool releaseData) {
    if (!open_)
        return;
    Mix_HaltMusic();
    if (releaseData && music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
}

void SdlAudioPlayer::pauseBackgroundMusic() {
    if (open_)
        Mix_PauseMusic();
}

void SdlAudioPlayer::resumeBackgroundMusic() {
    if (open_)
        Mix_ResumeMusic();
}

void SdlAudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (open_)
        Mix_VolumeMusic(toMixVolume(musicVolume_));
}

// Paused music still counts as playing, since the mixer's test ignores pausing.
bool SdlAudioPlayer::isBackgroundMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

}  // namespace qz
