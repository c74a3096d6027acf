// Pitch for effects by resampling: SDL2_mixer plays a chunk at its recorded
// rate only, so an effect at pitch p is a copy of the chunk read p times as
// fast (shorter and higher for p > 1). Linear interpolation is plenty for
// short interface sounds.
#pragma once

#include <cstdint>
#include <vector>

namespace qz {

// Interleaved frames of `channels` samples; returns the resampled frames.
// A pitch at or below zero (or empty input) gives an empty result.
std::vector<std::int16_t> resampleForPitch(const std::vector<std::int16_t>& frames, int channels,
                                           float pitch);
std::vector<float> resampleForPitch(const std::vector<float>& frames, int channels, float pitch);

}  // namespace qz
