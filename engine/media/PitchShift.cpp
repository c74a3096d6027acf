/*
 * Resamples interleaved audio by stepping through it `pitch` frames at a time and blending the two
 * nearest frames, with one template behind both public overloads.
 */
#include "engine/media/PitchShift.h"

#include <cmath>
#include <type_traits>

namespace qz {

namespace {

template <typename T>
std::vector<T> resample(const std::vector<T>& in, int channels, float pitch) {
    std::vector<T> out;
    // The negated comparison refuses a NaN pitch as well as zero and negative ones.
    if (channels <= 0 || !(pitch > 0.f))
        return out;
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(channels);
    if (inFrames == 0)
        return out;
    // Keeps the last read position within the input: 5 frames at pitch 2 give floor(4 / 2) + 1 =
    // 3, read at 0, 2 and 4; at pitch 0.5 they give 9.
    const auto outFrames =
        static_cast<std::size_t>(std::floor(static_cast<double>(inFrames - 1) / pitch)) + 1;
    out.resize(outFrames * channels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        double pos = static_cast<double>(f) * pitch;
        auto i0 = static_cast<std::size_t>(pos);
        // The last frame has no successor, so it is blended with itself.
        std::size_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
        double t = pos - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            double a = in[i0 * channels + c], b = in[i1 * channels + c];
            double v = a + (b - a) * t;
            if constexpr (std::is_integral_v<T>) {
                out[f * channels + c] = static_cast<T>(std::lround(v));
            } else {
                out[f * channels + c] = static_cast<T>(v);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<std::int16_t> resampleForPitch(const std::vector<std::int16_t>& frames, int channels,
                                           float pitch) {
    return resample(frames, channels, pitch);
}

std::vector<float> resampleForPitch(const std::vector<float>& frames, int channels, float pitch) {
    return resample(frames, channels, pitch);
}

}  // namespace qz
