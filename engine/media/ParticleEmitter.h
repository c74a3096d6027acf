// The simulation of a gravity-mode emitter, apart from drawing: particles
// live in the emitter's own space, so the node that shows them can move from
// parent to parent without disturbing them. Random draws come from a seeded
// generator, so a run is repeatable.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/ParticleConfig.h"

namespace qz {

struct Particle {
    float x = 0, y = 0;    // position in the emitter's space
    float vx = 0, vy = 0;  // units per second
    float age = 0, life = 1;
    float startSize = 0, endSize = 0;
    ParticleColor startColor, endColor;

    float progress() const { return life > 0.f ? age / life : 1.f; }
    float size() const;
    ParticleColor color() const;
};

class ParticleEmitter {
  public:
    explicit ParticleEmitter(ParticleConfig config, std::uint32_t seed = 0x9e3779b9u);

    // Advances by dt seconds: ages and moves particles, drops the dead and
    // emits new ones at the configured rate.
    void update(float dt);
    // Runs the configured prewarm time in small steps.
    void prewarm();
    void stopEmitting() { emitting_ = false; }
    void resetSystem();

    bool isActive() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }
    float elapsed() const { return elapsed_; }

  private:
    float random11();  // uniform in [-1, 1]
    void emitOne();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    std::uint32_t seed_;
    std::uint32_t state_;
    float elapsed_ = 0.f;
    float emitCarry_ = 0.f;
    bool emitting_ = true;
};

}  // namespace qz
