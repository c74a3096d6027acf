// The synthesised effects: the format the player expects, one peak level,
// no clipping, no click at either end, and a connect scale that rises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "tests/assets/AssetFiles.h"

namespace {

// One parsed file. `ok` stays false until a data chunk has been read, so a missing, short or
// foreign file leaves the defaults in place and is told apart from a real sound by that flag.
struct Wav {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Little-endian read: the bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100. The top byte is
// cast to unsigned before its shift, since a value of 0x80 or more moved up by 24 as an int would
// reach the sign bit.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Walks the RIFF chunks in file order rather than assuming that data follows the format directly,
// so chunks with other ids are stepped over. A chunk whose length runs past the end of the file
// stops the walk with whatever was read before it.
Wav readWav(const std::string& path) {
    Wav w;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes is the smallest plain PCM file: 12 for the RIFF header, 24 for the format chunk and
    // 8 for the header of the data chunk.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string id(b.begin() + pos, b.begin() + pos + 4);
        std::uint32_t len = le32(&b[pos + 4]);
        if (pos + 8 + len > b.size())
            return w;
        if (id == "fmt ") {
            w.format = le16(&b[pos + 8]);
            w.channels = le16(&b[pos + 10]);
            w.rate = static_cast<int>(le32(&b[pos + 12]));
            w.bits = le16(&b[pos + 22]);
        } else if (id == "data") {
            // Two bytes make one sample; the bound `i + 1 < len` drops an odd last byte instead of
            // reading beyond the chunk.
            for (std::uint32_t i = 0; i + 1 < len; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le16(&b[pos + 8 + i])));
            w.ok = true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of length 5
        // moves the position by 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    return w;
}

// Paths relative to the resources folder: 13 named effects plus the 20 connect notes, eff_con00 to
// eff_con19, make 33.
std::vector<std::string> allSounds() {
    std::vector<std::string> files = {"sound/1eff_click.wav",
                                      "sound/2eff_move.wav",
                                      "sound/3eff_moveback.wav",
                                      "sound/4eff_connect.wav",
                                      "sound/5eff_clear.wav",
                                      "sound/6eff_fail.wav",
                                      "sound/7eff_page.wav",
                                      "sound/8eff_refresh.wav",
                                      "sound/9eff_sendmsg.wav",
                                      "sound/10eff_star.wav",
                                      "commonlib/sound/common_snd_click.wav",
                                      "commonlib/sound/common_snd_delete.wav",
                                      "commonlib/sound/common_snd_send.wav"};
    for (int k = 0; k < 20; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "sound/eff_con%02d.wav", k);
        files.push_back(name);
    }
    return files;
}

// Fundamental frequency by autocorrelation: the shortest lag whose
// correlation comes close to the best one (so octaves are not mistaken).
double pitchHz(const Wav& w) {
    // Skips the first 10 ms, where the note is still starting, and compares a window of about 93
    // ms. The furthest sample read is 441 + 4095 + 399 = 4935, which the length check below
    // covers. A shorter sound, or a file that failed to load, gives 0.
    const std::size_t start = 441, n = 4096;
    if (w.samples.size() < start + n + 400)
        return 0.0;
    std::vector<double> corr(400, 0.0);
    double best = 0.0;
    // The lags 20 to 399 stand for pitches from 2205 Hz down to about 110 Hz. The products are
    // summed as double because 4096 products of 16-bit samples can overflow an int.
    for (int lag = 20; lag < 400; ++lag) {
        double s = 0.0;
        for (std::size_t i = 0; i < n; ++i) s += double(w.samples[start + i]) * w.samples[start + i + lag];
        corr[lag] = s;
        best = std::max(best, s);
    }
    // A period of 100 samples also correlates well at 200 and 300, so the first local peak within
    // 10 % of the best wins, not the best itself. The loop leaves out both end lags because it
    // looks at a neighbour on either side.
    for (int lag = 21; lag < 399; ++lag)
        if (corr[lag] >= 0.9 * best && corr[lag] >= corr[lag - 1] && corr[lag] >= corr[lag + 1]) {
            // A parabola through the peak and its neighbours gives the lag
            // between samples, which the high notes need.
            double a = corr[lag - 1], b = corr[lag], c = corr[lag + 1];
            double denom = a - 2 * b + c;
            // The shift leans towards the higher neighbour: a = 8, b = 10, c = 9 gives 0.5 * -1 /
            // -3, about +0.17. Near lag 42, a note of 1050 Hz, a whole sample is worth about 2.4
            // %, too coarse for judging semitone steps.
            double shift = denom != 0.0 ? 0.5 * (a - c) / denom : 0.0;
            return 44100.0 / (lag + shift);
        }
    return 0.0;
}

TEST(Sounds, EveryEffectIsCleanMonoPcmAtOnePeakLevel) {
    for (const std::string& file : allSounds()) {
        SCOPED_TRACE(file);
        Wav w = readWav(assets_test::resourcesDir() + "/" + file);
        // An unreadable file ends the whole test here, since the checks below need its samples.
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        double seconds = double(w.samples.size()) / 44100.0;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 1.5);
        int peak = 0;
        for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32767);  // never at full scale: no clipping
        // -3 dB of full scale is a peak near 23197; the tolerance of 0.1 dB admits roughly 22930
        // to 23470.
        EXPECT_NEAR(20.0 * std::log10(peak / 32767.0), -3.0, 0.1);
        // Both ends start and stop at silence: no click.
        EXPECT_LT(std::abs(int(w.samples.front())), 330);
        // 330 is about 1 % of full scale.
        EXPECT_LT(std::abs(int(w.samples.back())), 330);
    }
}

TEST(Sounds, ConnectScaleRisesNoteByNote) {
    double previous = 0.0;
    for (int k = 0; k < 20; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "/sound/eff_con%02d.wav", k);
        double hz = pitchHz(readWav(assets_test::resourcesDir() + name));
        // A scale step is one or two semitones: 5.9 % to 12.2 % higher.
        if (k > 0) {
            // A repeated note (ratio 1.0) and a jump of three semitones (about 1.19) both fall
            // outside these bounds. A pitch of 0 from `pitchHz` fails here too, for note 0 by way
            // of the ratio of note 1.
            EXPECT_GT(hz / previous, 1.04) << k;
            EXPECT_LT(hz / previous, 1.15) << k;
        }
        previous = hz;
    }
    EXPECT_GT(previous, 1000.0);  // the scale spans well over two octaves
}

// The share of a sound's energy at `hz` and above, in dB, from its spectrum
// (an FFT of the whole sound, zero-padded).
double energyAboveDb(const Wav& w, double hz) {
    std::size_t n = 1;
    while (n < w.samples.size()) n <<= 1;
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < w.samples.size(); ++i) x[i] = w.samples[i] / 32768.0;
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> turn = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * turn;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
                turn *= step;
            }
        }
    }
    double all = 0.0, above = 0.0;
    const std::size_t from = static_cast<std::size_t>(hz * static_cast<double>(n) / w.rate);
    for (std::size_t k = 0; k <= n / 2; ++k) {
        const double e = std::norm(x[k]);
        all += e;
        above += k >= from ? e : 0.0;
    }
    return 10.0 * std::log10(std::max(above, 1e-30) / all);
}

// The page ships the effects of scripts/web/half-rate-sounds.txt at
// 22.05 kHz: each must have next to nothing above that rate's Nyquist
// frequency, or the page would dull it. The swoosh, left at the full rate,
// shows that the measure sees what lies up there.
TEST(Sounds, HalfRateEffectsHaveNothingAboveTheLowerNyquist) {
    std::ifstream list(std::string(QZ_SOURCE_DIR) + "/scripts/web/half-rate-sounds.txt");
    ASSERT_TRUE(list.good());
    std::vector<std::string> halfRate;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#')
            halfRate.push_back(line);
    }
    ASSERT_FALSE(halfRate.empty());
    const std::vector<std::string> all = allSounds();
    for (const std::string& file : halfRate) {
        SCOPED_TRACE(file);
        ASSERT_NE(std::find(all.begin(), all.end(), file), all.end()) << "not one of the effects";
        const Wav w = readWav(assets_test::resourcesDir() + "/" + file);
        ASSERT_TRUE(w.ok);
        EXPECT_LT(energyAboveDb(w, 11025.0), -60.0);
    }
    const Wav swoosh = readWav(assets_test::resourcesDir() + "/sound/7eff_page.wav");
    ASSERT_TRUE(swoosh.ok);
    EXPECT_GT(energyAboveDb(swoosh, 11025.0), -20.0);
}

}  // namespace
