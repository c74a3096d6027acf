/*
 * Checks resampling by a pitch factor for 16-bit and float samples: output frame i is read at
 * input position i x pitch, interpolating linearly between neighbours. A pitch of zero or below,
 * or empty input, gives empty output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/PitchShift.h"

namespace {

TEST(PitchShift, ResamplesByThePitchFactor) {
    struct Case {
        float pitch;
        std::vector<std::int16_t> in;
        int channels;
        std::vector<std::int16_t> out;
    };
    const Case cases[] = {
        {1.0f, {0, 100, 200, 300}, 1, {0, 100, 200, 300}},
        {2.0f, {0, 100, 200, 300, 400}, 1, {0, 200, 400}},        // an octave up: half as long
        {0.5f, {0, 100, 200}, 1, {0, 50, 100, 150, 200}},         // an octave down: midpoints
        {2.0f, {1, -1, 2, -2, 3, -3, 4, -4}, 2, {1, -1, 3, -3}},  // stereo frames stay paired
        {0.0f, {1, 2, 3}, 1, {}},
        {-1.0f, {1, 2, 3}, 1, {}},
        {1.5f, {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_EQ(qz::resampleForPitch(c.in, c.channels, c.pitch), c.out);
    }
}

TEST(PitchShift, FloatSamplesInterpolate) {
    std::vector<float> in = {0.f, 1.f};
    // Steps of 0.25 from sample 0 to sample 1 visit 0, 0.25, 0.5, 0.75 and 1, hence five outputs.
    std::vector<float> out = qz::resampleForPitch(in, 1, 0.25f);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[4], 1.f);
}

}  // namespace
