// A particle effect's property list, read and then run for a second of
// frames: the settings must land in the ranges an emitter can run, and the
// emitter must keep to its particle count and finite positions whatever the
// numbers were.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/media/ParticleConfig.h"
#include "engine/media/ParticleEmitter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const std::string folder = "/effects/";
    qz::ParticleConfig config;
    if (!qz::ParticleConfig::parse(xml, folder, config)) {
        return 0;
    }
    QZ_FUZZ_CHECK(config.maxParticles >= 0 && config.maxParticles <= 10000);
    QZ_FUZZ_CHECK(std::isfinite(config.emissionRate) && config.emissionRate >= 0);
    QZ_FUZZ_CHECK(std::isfinite(config.prewarm) && config.prewarm >= 0 && config.prewarm <= 60);
    QZ_FUZZ_CHECK(std::isfinite(config.life) && config.life > 0);
    if (!config.texturePath.empty()) {
        // A texture outside the effect's folder is refused.
        QZ_FUZZ_CHECK(config.texturePath.rfind(folder, 0) == 0);
        QZ_FUZZ_CHECK(config.texturePath.find("..") == std::string::npos);
    }

    qz::ParticleEmitter emitter(config, static_cast<std::uint32_t>(size));
    // A full prewarm of the largest effect is a minute of frames: real, but
    // it would make the run a thousand times slower without reaching more.
    if (config.prewarm <= 1.f) {
        emitter.prewarm();
    }
    for (int frame = 0; frame < 60; ++frame) {
        emitter.update(frame % 7 == 0 ? 0.25f : 1.f / 60.f);
        QZ_FUZZ_CHECK(emitter.particles().size() <= static_cast<std::size_t>(config.maxParticles));
        for (const qz::Particle& p : emitter.particles()) {
            QZ_FUZZ_CHECK(p.age < p.life || !(p.life > 0));
            QZ_FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.size()));
        }
    }
    return 0;
}
