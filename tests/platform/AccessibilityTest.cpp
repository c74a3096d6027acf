/*
 * Checks the player's accessibility choices: how the choice of motion combines with the system's
 * setting, and how choices travel through a store. The settings live in one shared instance, which
 * a test changes through setters and the fixture resets afterwards. Setters write to the store
 * that has been set, and setStore() reads the saved values back, so a reset followed by setStore()
 * plays the part of a restart.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/Accessibility.h"

namespace {

// Stands in for saved settings as plain integers by key. The callbacks point back to this object,
// so it has to be alive while they are in use.
struct FakeStore {
    std::map<std::string, int> values;
    qz::Accessibility::Store store() {
        return {[this](const char* key, int fallback) {
                    auto it = values.find(key);
                    return it != values.end() ? it->second : fallback;
                },
                [this](const char* key, int value) { values[key] = value; }};
    }
};

class AccessibilitySettings : public ::testing::Test {
  protected:
    void TearDown() override { qz::Accessibility::getInstance()->reset(); }
    qz::Accessibility* a = qz::Accessibility::getInstance();
};

}  // namespace

TEST_F(AccessibilitySettings, ReducedMotionFollowsTheSystemUnlessThePlayerChose) {
    struct Case {
        qz::MotionChoice choice;
        bool system;
        bool reduced;
    };
    // All six pairings of choice and system setting: System follows the system, while Reduced and
    // Full ignore it.
    const Case cases[] = {
        {qz::MotionChoice::System, false, false}, {qz::MotionChoice::System, true, true},
        {qz::MotionChoice::Reduced, false, true}, {qz::MotionChoice::Reduced, true, true},
        {qz::MotionChoice::Full, false, false},   {qz::MotionChoice::Full, true, false},
    };
    for (const Case& c : cases) {
        a->setMotionChoice(c.choice);
        a->setSystemReducedMotion(c.system);
        EXPECT_EQ(a->reducedMotion(), c.reduced) << static_cast<int>(c.choice) << " " << c.system;
        // motionSeconds() reads the same shared instance: a duration of 0.3 s becomes 0 with
        // reduced motion and otherwise passes through unchanged, hence the exact comparison.
        EXPECT_EQ(qz::motionSeconds(0.3f), c.reduced ? 0.0f : 0.3f);
    }
}

TEST_F(AccessibilitySettings, ChoicesAreKeptInTheStoreAndReadBack) {
    FakeStore fake;
    a->setStore(fake.store());
    a->setColourScheme(qz::ColourScheme::HighContrast);
    a->setMotionChoice(qz::MotionChoice::Reduced);
    a->setLargerText(true);
    // The enum values are saved as numbers, so renumbering them would change the meaning of
    // choices already stored.
    EXPECT_EQ(fake.values[qz::Accessibility::kColourKey], 2);
    EXPECT_EQ(fake.values[qz::Accessibility::kMotionKey], 1);
    EXPECT_EQ(fake.values[qz::Accessibility::kLargerTextKey], 1);

    // Puts the settings in memory back to their defaults but leaves the fake store's contents
    // alone; otherwise there would be nothing to read back below.
    a->reset();
    EXPECT_EQ(a->colourScheme(), qz::ColourScheme::Design);
    a->setStore(fake.store());
    EXPECT_EQ(a->colourScheme(), qz::ColourScheme::HighContrast);
    EXPECT_EQ(a->motionChoice(), qz::MotionChoice::Reduced);
    EXPECT_TRUE(a->largerText());
}

TEST_F(AccessibilitySettings, StoredValuesOutOfRangeGiveTheDefaults) {
    FakeStore fake;
    // One value too high, one below zero, and a flag that is neither 0 nor 1: the 42 must not be
    // taken for true.
    fake.values = {{qz::Accessibility::kColourKey, 7},
                   {qz::Accessibility::kMotionKey, -3},
                   {qz::Accessibility::kLargerTextKey, 42}};
    a->setStore(fake.store());
    EXPECT_EQ(a->colourScheme(), qz::ColourScheme::Design);
    EXPECT_EQ(a->motionChoice(), qz::MotionChoice::System);
    EXPECT_FALSE(a->largerText());
}
