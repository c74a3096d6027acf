/*
 * Checks how the plist text of a particle effect becomes a ParticleConfig, and that an emitter fed
 * with such a config keeps finite numbers. parse() takes the XML and a base folder for the
 * texture, load() takes a file path, and both fill a caller-owned config and answer with a bool.
 * The tests go from a shipped file, through missing, out-of-range and malformed input, to a run of
 * the emitter on extreme values. Each test builds its own config, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/media/ParticleConfig.h"
#include "engine/media/ParticleEmitter.h"
#include "tests/media/ShippedResources.h"

namespace {

TEST(ParticleConfig, ReadsTheShippedBackgroundEffect) {
    qz::ParticleConfig c;
    // An ASSERT, because the checks below would otherwise read the defaults of c and blame the
    // wrong thing.
    ASSERT_TRUE(qz::ParticleConfig::load(media_test::resourcesDir() + "/back_effect.plist", c));
    EXPECT_GT(c.maxParticles, 0);
    EXPECT_GT(c.emissionRate, 0.f);
    EXPECT_LT(c.duration, 0.f);  // runs for ever
    EXPECT_GT(c.life, 0.f);
    EXPECT_TRUE(c.blendAdditive);
    EXPECT_EQ(c.textureFile, "back_effect.png");
    EXPECT_TRUE(std::filesystem::exists(c.texturePath)) << c.texturePath;
}

TEST(ParticleConfig, MissingKeysKeepDefaultsAndBadValuesAreClamped) {
    const std::string xml =
        "<plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><integer>999999</integer>"
        "<key>life</key><real>-3</real>"
        "<key>gravityY</key><real>-12.5</real>"
        "<key>startColorAlpha</key><real>0.5</real>"
        "<key>textureFileName</key><string>../../etc/secret.png</string>"
        "</dict></plist>";
    qz::ParticleConfig c;
    ASSERT_TRUE(qz::ParticleConfig::parse(xml, "/res/", c));
    // The file asks for 999999 and gets the ceiling of 10000; the life of -3 likewise has to come
    // out above zero.
    EXPECT_EQ(c.maxParticles, 10000);
    EXPECT_GT(c.life, 0.f);
    EXPECT_FLOAT_EQ(c.gravityY, -12.5f);
    EXPECT_FLOAT_EQ(c.startColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.startColor.r, 1.f);   // default
    EXPECT_FLOAT_EQ(c.emissionRate, 10.f);  // default
    EXPECT_TRUE(c.texturePath.empty());     // a path out of the folder is refused
}

TEST(ParticleConfig, MalformedInputIsRefused) {
    qz::ParticleConfig c;
    // The 7 is a marker: the same config goes through each bad text in turn, so a parse that wrote
    // anything to maxParticles before failing would show.
    c.maxParticles = 7;
    for (const char* bad : {"", "<plist><dict>", "<notplist/>", "<plist version=\"1.0\"><array/></plist>"}) {
        EXPECT_FALSE(qz::ParticleConfig::parse(bad, "", c)) << bad;
        EXPECT_EQ(c.maxParticles, 7);  // untouched
    }
    EXPECT_FALSE(qz::ParticleConfig::load(media_test::resourcesDir() + "/no_such_effect.plist", c));
}

// Numbers near the largest float: a file like this made the emitter's
// positions infinite or not numbers within a frame.
constexpr const char* kRunawayEffect =
    "<plist version=\"1.0\"><dict>"
    "<key>maxParticles</key><integer>50</integer>"
    "<key>emissionRate</key><real>500</real>"
    "<key>life</key><real>3e38</real>"
    "<key>angle</key><real>3e38</real>"
    "<key>angleVariance</key><real>-3e38</real>"
    "<key>speed</key><real>3.4e38</real>"
    "<key>speedVariance</key><real>3.4e38</real>"
    "<key>gravityX</key><real>-3.4e38</real>"
    "<key>gravityY</key><real>3.4e38</real>"
    "<key>sourcePositionVarianceX</key><real>3.4e38</real>"
    "<key>startSize</key><real>3.4e38</real>"
    "<key>endSizeVariance</key><real>-3.4e38</real>"
    "</dict></plist>";

TEST(ParticleConfig, HugeAnglesSpeedsAndSizesAreClampedSoParticlesStayFinite) {
    qz::ParticleConfig c;
    ASSERT_TRUE(qz::ParticleConfig::parse(kRunawayEffect, "/res/", c));
    EXPECT_LE(std::fabs(c.angle), 360.f);
    // The file gives -3e38 here, so both ends are checked: the result has to land between 0 and
    // 360.
    EXPECT_LE(c.angleVariance, 360.f);
    EXPECT_GE(c.angleVariance, 0.f);
    EXPECT_LE(c.speed, 1e5f);
    EXPECT_GE(c.gravityX, -1e5f);
    EXPECT_LE(c.startSize, 4096.f);
    EXPECT_LE(c.life, 3600.f);

    qz::ParticleEmitter emitter(c);
    // Every tenth frame is a long one of 0.25 s: 60 of them make 15 s and the other 540 make 9 s,
    // about 24 s in all, so that speed and gravity have time to add up.
    for (int frame = 0; frame < 600; ++frame) {
        emitter.update(frame % 10 == 0 ? 0.25f : 1.f / 60.f);
    }
    // Without a live particle the loop below would check nothing and still pass.
    ASSERT_FALSE(emitter.particles().empty());
    for (const qz::Particle& p : emitter.particles()) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
        ASSERT_TRUE(std::isfinite(p.vx) && std::isfinite(p.vy)) << p.vx << ", " << p.vy;
        ASSERT_TRUE(std::isfinite(p.size())) << p.size();
    }
}

// Settings in range are read as they stand.
TEST(ParticleConfig, SettingsInRangeAreKept) {
    // The negative angle and speed matter here: clamping limits their size but must leave the
    // sign, so -45 and -120 come through as they are.
    const std::string xml =
        "<plist version=\"1.0\"><dict>"
        "<key>angle</key><real>-45</real><key>angleVariance</key><real>30</real>"
        "<key>speed</key><real>-120</real><key>speedVariance</key><real>40</real>"
        "<key>startSize</key><real>64</real><key>life</key><real>2.5</real>"
        "</dict></plist>";
    qz::ParticleConfig c;
    ASSERT_TRUE(qz::ParticleConfig::parse(xml, "/res/", c));
    EXPECT_FLOAT_EQ(c.angle, -45.f);
    EXPECT_FLOAT_EQ(c.angleVariance, 30.f);
    EXPECT_FLOAT_EQ(c.speed, -120.f);
    EXPECT_FLOAT_EQ(c.speedVariance, 40.f);
    EXPECT_FLOAT_EQ(c.startSize, 64.f);
    EXPECT_FLOAT_EQ(c.life, 2.5f);
}

}  // namespace
