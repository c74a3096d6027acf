// The game's sound effects, synthesised: 44.1 kHz, 16-bit, mono WAV files,
// each with a click-free envelope and the same peak level.
#pragma once

#include <string>
#include <vector>

namespace qzart {

inline constexpr int kSampleRate = 44100;
// Every effect peaks at -3 dBFS.
inline constexpr double kPeak = 0.7079457843841379;

// Writes every effect under resourcesDir ("sound/…", "commonlib/sound/…").
bool writeSounds(const std::string& resourcesDir);

// Frequency of note k of the connect scale: a major scale rising from C4.
double connectNoteHz(int k);

// Scales the samples so that the loudest one sits at kPeak, then writes them.
bool writeWav(const std::string& path, std::vector<double> samples);

}  // namespace qzart
