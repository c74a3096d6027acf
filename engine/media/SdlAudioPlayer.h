// The audio player on SDL2_mixer. It opens the device on first use; when no
// device can be opened every operation is a silent no-op (plays return 0),
// so a machine without sound runs the game unchanged.
#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/AudioPlayer.h"

namespace qz {

class SdlAudioPlayer : public AudioPlayer {
  public:
    static SdlAudioPlayer* getInstance();

    SdlAudioPlayer();
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // True once the device is open; tries to open it when it is not.
    bool isAvailable();

    bool preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned handle) override;
    void resumeEffect(unsigned handle) override;
    void stopEffect(unsigned handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    // True when the effect's samples are held (preloaded or played before).
    bool isEffectLoaded(const std::string& file) const { return chunks_.count(file) != 0; }
    // True while the play of this handle is still sounding (or paused).
    bool isEffectPlaying(unsigned handle) const;
    // How many resampled copies are held; bounded by kMaxPitchedCopies.
    std::size_t pitchedCopies() const { return pitched_.size(); }

    // Pitches are clamped to one octave either way, so a copy is at most
    // twice as long as its recording.
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kMaxPitch = 2.0f;
    // More than there are channels, so a full cache always holds a copy that
    // is not sounding and can be dropped without cutting a play short.
    static constexpr std::size_t kMaxPitchedCopies = 48;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    bool isBackgroundMusicPlaying() const override;

    // Closes the device and frees everything (tests, shutdown).
    void shutdown();

  private:
    struct PitchedChunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<unsigned char> samples;  // owned; the chunk points into it
        std::uint64_t lastUse = 0;
    };

    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Chunk* pitchedChunk(const std::string& file, Mix_Chunk* base, float pitch);
    int channelOf(unsigned handle) const;
    void freePitched(const std::string& file);
    bool isChunkSounding(const Mix_Chunk* chunk) const;
    void dropOldestSilentCopy();

    bool triedOpen_ = false;
    bool open_ = false;
    int sampleFormat_ = 0;
    int channelsOut_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Resampled copies per file and pitch (in hundredths).
    std::map<std::pair<std::string, int>, PitchedChunk> pitched_;
    std::uint64_t useCount_ = 0;
    std::vector<unsigned> channelHandle_;
    unsigned nextHandle_ = 1;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    float musicVolume_ = 1.0f;
};

}  // namespace qz
