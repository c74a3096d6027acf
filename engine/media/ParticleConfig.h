// The settings of a gravity-mode particle emitter, read from a property list
// (<dict> of <key>name</key><real>value</real> entries). Angles are degrees,
// counter-clockwise from the positive x axis; positions and speeds are in the
// emitting node's units, y up; colours are 0..1 components.
#pragma once

#include <string>

namespace qz {

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1.f;      // seconds of emission; negative: for ever
    float emissionRate = 10.f;  // particles per second
    float prewarm = 0.f;        // seconds simulated before the first frame
    float life = 1.f, lifeVariance = 0.f;
    float angle = 90.f, angleVariance = 0.f;
    float speed = 0.f, speedVariance = 0.f;
    float gravityX = 0.f, gravityY = 0.f;
    float sourcePositionVarianceX = 0.f, sourcePositionVarianceY = 0.f;
    float startSize = 16.f, startSizeVariance = 0.f;
    float endSize = 16.f, endSizeVariance = 0.f;
    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor endColor, endColorVariance{0, 0, 0, 0};
    bool blendAdditive = false;
    std::string textureFile;  // as written in the file
    std::string texturePath;  // resolved against the property list's folder

    // Reads a property list; false for a missing or malformed file. Keys that
    // are absent keep their defaults; values out of range are clamped.
    static bool load(const std::string& plistPath, ParticleConfig& out);
    static bool parse(const std::string& xml, const std::string& folder, ParticleConfig& out);
    // Brings counts, rates, times, angles, speeds and sizes into the ranges
    // an emitter can run with finite positions (a negative particle count,
    // an endless prewarm, a speed near the largest float); a value that is
    // not a number gives way to a harmless one.
    void clampToLimits();
};

}  // namespace qz
