/*
 * Simulates particles without drawing them. Each update() ages and moves the living, removes the
 * expired, and then emits what the rate owes, as far as maxParticles leaves room. All randomness
 * comes from state_, so the same configuration, seed and sequence of time steps give the same
 * particles. After emission stops, update() must still be called for the remaining particles to
 * move and die.
 */
#include "engine/media/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace qz {

namespace {

ParticleColor lerp(const ParticleColor& a, const ParticleColor& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

}  // namespace

float Particle::size() const {
    return std::max(0.f, startSize + (endSize - startSize) * clamp01(progress()));
}

ParticleColor Particle::color() const {
    ParticleColor c = lerp(startColor, endColor, clamp01(progress()));
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

// A zero seed is replaced because xorshift would stay at zero for ever. Clamping must come before
// the reserve, where a negative count would turn into a huge size.
ParticleEmitter::ParticleEmitter(ParticleConfig config, std::uint32_t seed)
    : config_(std::move(config)), seed_(seed == 0 ? 1u : seed), state_(seed_) {
    // Configurations built in code have not been through the file reader.
    config_.clampToLimits();
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

float ParticleEmitter::random11() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly. 0 maps to -1, 8388608 to 0 and 16777215 to just under
    // 1.
    return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
}

// Restoring the seed makes the effect replay the same draws. The prewarm is not run again, so the
// effect restarts empty.
void ParticleEmitter::resetSystem() {
    particles_.clear();
    state_ = seed_;
    elapsed_ = 0.f;
    emitCarry_ = 0.f;
    emitting_ = true;
}

// The order of the draws is part of the repeatable result: adding or moving one changes every
// later particle for a given seed. The braces in vary() matter too, as they guarantee evaluation
// from left to right. With angle 90, variance 10 and a draw of 0.5, the particle leaves at 95
// degrees.
void ParticleEmitter::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    p.x = c.sourcePositionVarianceX * random11();
    p.y = c.sourcePositionVarianceY * random11();
    float angle = (c.angle + c.angleVariance * random11()) * 3.14159265f / 180.f;
    float speed = c.speed + c.speedVariance * random11();
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.life = std::max(0.01f, c.life + c.lifeVariance * random11());
    p.startSize = std::max(0.f, c.startSize + c.startSizeVariance * random11());
    p.endSize = std::max(0.f, c.endSize + c.endSizeVariance * random11());
    auto vary = [this](const ParticleColor& base, const ParticleColor& var) {
        return ParticleColor{clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                             clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11())};
    };
    p.startColor = vary(c.startColor, c.startColorVariance);
    p.endColor = vary(c.endColor, c.endColorVariance);
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.f) || !std::isfinite(dt))
        return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.vx += config_.gravityX * dt;
        p.vy += config_.gravityY * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());

    elapsed_ += dt;
    if (config_.duration >= 0.f && elapsed_ > config_.duration)
        emitting_ = false;
    if (!emitting_ || config_.emissionRate <= 0.f)
        return;
    // Whole particles owed are taken out in one step: after a long frame
    // the count can be too large to count down one at a time (a float stops
    // changing when 1 is subtracted), and only the free room is filled.
    emitCarry_ += dt * config_.emissionRate;
    const double owed = std::floor(static_cast<double>(emitCarry_));
    emitCarry_ -= static_cast<float>(owed);
    // Particles that find no room are dropped, not saved up: with 5 owed and room for 2, only 2
    // appear. The fraction stays in the carry, so at 10 per second a step of 0.25 owes 2 and
    // leaves 0.5.
    const double room = config_.maxParticles - static_cast<double>(particles_.size());
    for (double n = std::min(owed, room); n > 0.0; n -= 1.0) emitOne();
}

// These steps count towards elapsed_, so a prewarm uses up part of a limited duration. One second
// takes about 30 steps.
void ParticleEmitter::prewarm() {
    const float step = 1.f / 30.f;
    for (float t = 0.f; t < config_.prewarm; t += step) update(step);
}

}  // namespace qz
