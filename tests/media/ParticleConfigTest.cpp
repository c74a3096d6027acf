/*
 * Checks how particle settings are read from property-list XML: the shipped effect, a text with
 * missing and out-of-range values, and input that must be rejected. load takes a file path, while
 * parse takes the text and the folder that the texture name is resolved against. Both report
 * success through their result and fill a config owned by the caller.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/media/ParticleConfig.h"
#include "tests/media/ShippedResources.h"

namespace {

TEST(ParticleConfig, ReadsTheShippedBackgroundEffect) {
    qz::ParticleConfig c;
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
    // 999999 is cut to the upper limit of 10000 instead of failing the whole parse.
    EXPECT_EQ(c.maxParticles, 10000);
    // The input was -3; only the sign of the replacement is fixed here, not its value.
    EXPECT_GT(c.life, 0.f);
    EXPECT_FLOAT_EQ(c.gravityY, -12.5f);
    EXPECT_FLOAT_EQ(c.startColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.startColor.r, 1.f);   // default
    EXPECT_FLOAT_EQ(c.emissionRate, 10.f);  // default
    EXPECT_TRUE(c.texturePath.empty());     // a path out of the folder is refused
}

TEST(ParticleConfig, MalformedInputIsRefused) {
    qz::ParticleConfig c;
    // A marker that a failed parse would overwrite if it reset or partly filled the config.
    c.maxParticles = 7;
    for (const char* bad : {"", "<plist><dict>", "<notplist/>", "<plist version=\"1.0\"><array/></plist>"}) {
        EXPECT_FALSE(qz::ParticleConfig::parse(bad, "", c)) << bad;
        EXPECT_EQ(c.maxParticles, 7);  // untouched
    }
    EXPECT_FALSE(qz::ParticleConfig::load(media_test::resourcesDir() + "/no_such_effect.plist", c));
}

}  // namespace
