// What the game asks of audio playback: short effects played by handle and
// one music channel. The SDL2_mixer player implements it; tests substitute a
// recording fake. Files are resource names ("sound/1eff_click.wav") or
// absolute paths. A handle of 0 means "nothing is playing" and is accepted,
// and ignored, everywhere a handle is taken.
#pragma once

#include <string>

namespace qz {

class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;

    // Loads an effect ahead of its first play; false when it cannot be read.
    virtual bool preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // Starts an effect; pitch 1 is the recorded pitch, pan -1 (left) .. 1
    // (right), gain 0 .. 1. Returns the handle of this play, 0 on failure.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseEffect(unsigned handle) = 0;
    virtual void resumeEffect(unsigned handle) = 0;
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the music; with releaseData the loaded track is freed as well.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0 .. 1
    virtual float getBackgroundMusicVolume() const = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

}  // namespace qz
