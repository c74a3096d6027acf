/*
 * Builds sound effects as vectors of doubles and writes them out as WAV files. A Signal is a
 * function of time in seconds, which render samples and ramps at both ends. glide and swoosh
 * compute their samples first, since phase and filter state carry over from one sample to the
 * next, then pass them through render for the same ramps. mixInto layers such buffers by start
 * time. Levels may exceed 1 on the way, because writeWav scales each finished effect to the common
 * peak.
 */
#include "tools/assets/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>

namespace qzart {

namespace {

constexpr double kPi = 3.14159265358979323846;

using Signal = std::function<double(double t)>;

std::vector<double> render(double seconds, const Signal& f) {
    std::vector<double> out(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<double>(i) / kSampleRate);
    // Short ramps at both ends so that no effect starts or stops with a click.
    const std::size_t in = kSampleRate / 500, fade = kSampleRate / 200;
    // in is 88 samples (about 2 ms) and fade 220 (about 5 ms); std::min keeps both loops inside a
    // shorter buffer. Each ramp has factor 0 at i = 0, so the first and last samples are exactly
    // zero.
    for (std::size_t i = 0; i < std::min(in, out.size()); ++i) out[i] *= static_cast<double>(i) / in;
    for (std::size_t i = 0; i < std::min(fade, out.size()); ++i)
        out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
    return out;
}

// Adds src to dst from at seconds on, lengthening dst with silence when needed, so an empty vector
// is a valid start and tails may overlap. at must not be negative, as it becomes an unsigned
// index.
void mixInto(std::vector<double>& dst, const std::vector<double>& src, double at, double gain = 1.0) {
    std::size_t start = static_cast<std::size_t>(at * kSampleRate);
    if (dst.size() < start + src.size())
        dst.resize(start + src.size(), 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

// A soft bell: sine with a few quiet harmonics and an exponential decay.
Signal bell(double hz, double decay, double bright = 0.3) {
    return [=](double t) {
        double e = std::exp(-t / decay);
        // The overtones carry their own decay on top of e, so the second harmonic dies as exp(-3t
        // / decay) and the tone turns purer as it rings.
        double h = std::sin(2 * kPi * hz * t) +
                   bright * std::sin(4 * kPi * hz * t) * std::exp(-t / (decay * 0.5)) +
                   bright * 0.35 * std::sin(6 * kPi * hz * t) * std::exp(-t / (decay * 0.3));
        return h * e;
    };
}

// A tone gliding from f0 to f1 over its length; the phase is integrated so
// the glide is smooth.
std::vector<double> glide(double f0, double f1, double seconds, double decay, double bright = 0.2) {
    std::vector<double> out(static_cast<std::size_t>(seconds * kSampleRate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double hz = f0 + (f1 - f0) * (t / seconds);
        // Adding up per-sample steps makes hz the true instantaneous pitch. Putting hz * t
        // straight into the sine would sweep twice as far: 500 to 1300 would end near 2100.
        phase += 2 * kPi * hz / kSampleRate;
        double env = std::exp(-t / decay) * std::min(1.0, t * 400.0);
        out[i] = (std::sin(phase) + bright * std::sin(2 * phase)) * env;
    }
    return render(seconds, [&out](double t) {
        std::size_t i = static_cast<std::size_t>(t * kSampleRate);
        return i < out.size() ? out[i] : 0.0;
    });
}

// Noise through a one-pole band, the body of the swooshes; fixed seed.
std::vector<double> swoosh(double seconds, double lowHz, double highHz, bool rising) {
    std::vector<double> out(static_cast<std::size_t>(seconds * kSampleRate));
    std::uint32_t seed = 12345u;
    double lp = 0.0, lp2 = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate, u = t / seconds;
        // Unsigned overflow wraps, so the sequence repeats exactly on each run. The top 24 bits
        // divided by 2^23, minus 1, give noise from -1 to just under 1.
        seed = seed * 1664525u + 1013904223u;
        double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        double hz = rising ? lowHz + (highHz - lowHz) * u : highHz - (highHz - lowHz) * u;
        double a = 1.0 - std::exp(-2 * kPi * hz / kSampleRate);
        lp += a * (noise - lp);
        // The second low-pass follows the first with half its coefficient; subtracting it below
        // removes the slow part and leaves a band that moves with hz.
        lp2 += a * 0.5 * (lp - lp2);
        double env = std::sin(kPi * u);
        out[i] = (lp - lp2) * env * env;
    }
    return render(seconds, [&out](double t) {
        std::size_t i = static_cast<std::size_t>(t * kSampleRate);
        return i < out.size() ? out[i] : 0.0;
    });
}

double noteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<double> click(double hz, double decay) {
    return render(0.08, [=](double t) {
        return (std::sin(2 * kPi * hz * t) + 0.5 * std::sin(2 * kPi * hz * 2.01 * t)) * std::exp(-t / decay);
    });
}

}  // namespace

// k must not be negative, since k % 7 indexes the table. For k = 9, one octave plus steps[2] is
// 16, and minus 9 gives 7 semitones above A4, about 659 Hz.
double connectNoteHz(int k) {
    static const int steps[7] = {0, 2, 4, 5, 7, 9, 11};
    int semis = 12 * (k / 7) + steps[k % 7];
    return noteHz(semis - 9);  // C4 is nine semitones below A4
}

bool writeWav(const std::string& path, std::vector<double> samples) {
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::fabs(s));
    // An all-zero or empty buffer gets gain 0 instead of a division by zero.
    double gain = peak > 0.0 ? kPeak / peak : 0.0;
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32767.0));

    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::int16_t s : pcm) u16(static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

bool writeSounds(const std::string& dir) {
    bool ok = true;
    // A failed file clears ok but the rest are still attempted. The subfolders must exist
    // beforehand, because opening a stream creates no directories.
    auto save = [&](const std::string& name, std::vector<double> s) {
        if (!writeWav(dir + "/" + name, std::move(s))) {
            std::fprintf(stderr, "qz-assets: cannot write %s\n", name.c_str());
            ok = false;
        }
    };

    save("sound/1eff_click.wav", click(1500.0, 0.012));
    save("sound/2eff_move.wav", glide(noteHz(3), noteHz(5), 0.07, 0.03, 0.25));
    save("sound/3eff_moveback.wav", glide(noteHz(-2), noteHz(-5), 0.08, 0.035, 0.25));
    {
        std::vector<double> s;
        mixInto(s, render(0.35, bell(noteHz(15), 0.12)), 0.0);
        mixInto(s, render(0.35, bell(noteHz(22), 0.12)), 0.06, 0.8);
        save("sound/4eff_connect.wav", s);
    }
    {
        std::vector<double> s;
        const int arp[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
        // Each note starts 0.09 s later and lasts 0.09 s less, so all four end together at 0.9 s.
        for (int i = 0; i < 4; ++i)
            mixInto(s, render(0.9 - i * 0.09, bell(noteHz(arp[i]), 0.28, 0.35)), i * 0.09, 0.8);
        save("sound/5eff_clear.wav", s);
    }
    {
        std::vector<double> s;
        mixInto(s, glide(noteHz(-12), noteHz(-14), 0.18, 0.12, 0.6), 0.0);
        mixInto(s, glide(noteHz(-16), noteHz(-19), 0.28, 0.16, 0.6), 0.16);
        save("sound/6eff_fail.wav", s);
    }
    save("sound/7eff_page.wav", swoosh(0.26, 600.0, 4200.0, true));
    {
        std::vector<double> s = swoosh(0.3, 500.0, 3600.0, false);
        mixInto(s, render(0.2, bell(noteHz(10), 0.06)), 0.22, 0.5);
        save("sound/8eff_refresh.wav", s);
    }
    save("sound/9eff_sendmsg.wav", glide(500.0, 1300.0, 0.28, 0.12, 0.15));
    {
        std::vector<double> s;
        const int arp[4] = {19, 23, 26, 31};  // E6 G#6 B6 E7
        for (int i = 0; i < 4; ++i) mixInto(s, render(0.45, bell(noteHz(arp[i]), 0.14, 0.2)), i * 0.06, 0.7);
        save("sound/10eff_star.wav", s);
    }
    // The last note, k = 19, lies 24 semitones above A4, at 1760 Hz.
    for (int k = 0; k < 20; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "sound/eff_con%02d.wav", k);
        save(name, render(0.6, bell(connectNoteHz(k), 0.22)));
    }
    save("commonlib/sound/common_snd_click.wav", click(900.0, 0.015));
    save("commonlib/sound/common_snd_delete.wav", glide(noteHz(0), noteHz(-7), 0.15, 0.06, 0.3));
    {
        std::vector<double> s;
        mixInto(s, render(0.12, bell(noteHz(7), 0.05)), 0.0);
        mixInto(s, render(0.16, bell(noteHz(14), 0.06)), 0.07);
        save("commonlib/sound/common_snd_send.wav", s);
    }
    return ok;
}

}  // namespace qzart
