/*
 * Drives the emitter by hand with fixed time steps and checks its particle counts, motion and look
 * against values worked out from the settings. The tests start from one plain config and change
 * only what they examine. Randomness matters only in the seed test, which compares two emitters
 * with each other.
 */
#include <gtest/gtest.h>

#include "engine/media/ParticleEmitter.h"

namespace {

// At 10 particles a second living 2 seconds each, about 20 are alive at once, well under the cap
// of 100, so the cap plays no part unless a test lowers it.
qz::ParticleConfig steady() {
    qz::ParticleConfig c;
    c.maxParticles = 100;
    c.emissionRate = 10.f;
    c.life = 2.f;
    c.speed = 0.f;
    c.startSize = 10.f;
    c.endSize = 30.f;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 0};
    return c;
}

// t is a sum of rounded steps; the small slack keeps a sum that lands just below the target from
// causing one extra update.
void run(qz::ParticleEmitter& e, float seconds, float dt = 1.f / 60.f) {
    for (float t = 0.f; t + 1e-6f < seconds; t += dt) e.update(dt);
}

TEST(ParticleEmitter, EmitsAtItsRateAndRetiresParticlesAtTheEndOfLife) {
    qz::ParticleEmitter e(steady());
    run(e, 1.f);
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 10.0, 1.0);
    run(e, 4.f);
    // Steady state: rate x life particles alive.
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 20.0, 1.0);
    for (const qz::Particle& p : e.particles()) EXPECT_LT(p.age, p.life);
}

TEST(ParticleEmitter, NeverExceedsMaxParticles) {
    qz::ParticleConfig c = steady();
    // Without the cap the count would settle near 20, so exactly 5 shows that the cap is what
    // holds it.
    c.maxParticles = 5;
    qz::ParticleEmitter e(c);
    run(e, 3.f);
    EXPECT_EQ(e.particles().size(), 5u);
}

TEST(ParticleEmitter, StopsEmittingAfterItsDuration) {
    qz::ParticleConfig c = steady();
    // The last particle is born by about 0.5 s and lives 2 s, so all are gone by 2.5 s, within the
    // 3 s run.
    c.duration = 0.5f;
    qz::ParticleEmitter e(c);
    run(e, 3.f);
    EXPECT_FALSE(e.isActive());
    EXPECT_TRUE(e.particles().empty());  // all emitted ones have lived out
}

TEST(ParticleEmitter, MovesUnderSpeedAndGravityAndInterpolatesLook) {
    qz::ParticleConfig c = steady();
    // 1000 a second times the first 0.001 s step gives one particle, and the cap of 1 keeps a
    // second from joining it, so index 0 stays the same particle for the whole run.
    c.emissionRate = 1000.f;
    c.maxParticles = 1;
    c.angle = 0.f;  // along +x
    c.speed = 10.f;
    c.gravityY = -4.f;
    qz::ParticleEmitter e(c);
    e.update(0.001f);  // emits one at the origin
    ASSERT_EQ(e.particles().size(), 1u);
    run(e, 1.f, 0.001f);
    const qz::Particle& p = e.particles()[0];
    EXPECT_NEAR(p.x, 10.0, 0.1);
    EXPECT_NEAR(p.y, -2.0, 0.1);       // half of g t^2
    EXPECT_NEAR(p.size(), 20.0, 0.2);  // halfway through its life
    EXPECT_NEAR(p.color().r, 0.5, 0.01);
    EXPECT_NEAR(p.color().a, 0.5, 0.01);
}

TEST(ParticleEmitter, SameSeedSameRunAndPrewarmFillsTheScreenAtOnce) {
    qz::ParticleConfig c = steady();
    c.speed = 20.f;
    c.speedVariance = 10.f;
    c.angleVariance = 180.f;
    // Longer than the 2 s life, so prewarming reaches the steady count of 10 x 2 = 20 before any
    // update.
    c.prewarm = 3.f;
    qz::ParticleEmitter a(c, 42), b(c, 42);
    a.prewarm();
    b.prewarm();
    ASSERT_EQ(a.particles().size(), b.particles().size());
    EXPECT_NEAR(static_cast<double>(a.particles().size()), 20.0, 1.0);
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_FLOAT_EQ(a.particles()[i].x, b.particles()[i].x);
        EXPECT_FLOAT_EQ(a.particles()[i].vy, b.particles()[i].vy);
    }
}

TEST(ParticleEmitter, SettingsMadeInCodeAndLongFramesStayWithinLimits) {
    struct Case {
        const char* what;
        int maxParticles;
        float rate;
        float prewarm;
        float frame;
        std::size_t atMost;
    };
    const Case cases[] = {
        {"negative particle count", -1, 10.f, 0.f, 0.1f, 0},
        {"rate past the limit", 50, 1e9f, 0.f, 0.1f, 50},
        {"a frame after a long sleep", 200, 10000.f, 0.f, 5000.f, 200},
        {"endless prewarm", 10, 10.f, 1e9f, 0.1f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qz::ParticleConfig config = steady();
        config.maxParticles = c.maxParticles;
        config.emissionRate = c.rate;
        config.prewarm = c.prewarm;
        // Nothing dies of age during a case, so a count within the bound comes from the limits and
        // not from particles retiring. In the long-frame case 10000 x 5000 s asks for 50 million
        // particles and at most 200 may exist.
        config.life = 1e6f;
        qz::ParticleEmitter e(config);
        e.prewarm();
        e.update(c.frame);
        EXPECT_LE(e.particles().size(), c.atMost);
        EXPECT_LE(e.config().prewarm, 60.f);
    }
}

}  // namespace
