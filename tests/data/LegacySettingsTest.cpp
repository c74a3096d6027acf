/*
 * Checks how the settings of an earlier version are read: the file is looked for in the legacy
 * directory, values are cut out from between their tags, and encrypted ones are decrypted with the
 * address stored in the same file. What was read stays in process-wide state, which the free
 * functions share. The fixture therefore sets the directory anew for each test, and a change of
 * directory makes the reader look for the file again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/LegacySettings.h"
#include "data/oldCCUserDefault.h"
#include "tests/fixtures/LegacyFiles.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::LegacySettings;
using qz::testing::TempDir;
using qz::testing::writeLegacyDatabase;
using qz::testing::writeLegacySettingsFile;

class LegacySettingsFile : public ::testing::Test {
  protected:
    void SetUp() override { oldCCUserDefault::setLegacyDirectory(dir.path()); }
    void TearDown() override { oldCCUserDefault::setLegacyDirectory(""); }
    TempDir dir;
};

}  // namespace

// An unclosed value, an absent key and an empty element all read alike, so a caller cannot tell
// them apart by the result.
TEST(LegacySettingsText, GetValueTakesTheTextAfterTheOpeningTag) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"<a>12</a><b>x</b>", "b", "x"},
        {"<a>12</a>", "a", "12"},
        {"<a></a>", "a", ""},
        {"<a>12", "a", ""},          // nothing closes the value
        {"<ab>1</ab>", "a", ""},     // another key that starts alike
        {"<a/><a>7</a>", "a", "7"},  // an empty element is no opening tag
        {"", "a", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(__getValue(text, c.key), c.value) << c.text << " / " << c.key;
    }
}

TEST_F(LegacySettingsFile, ReadsTheFiveKeysTheEarlierVersionWrote) {
    LegacySettings settings;
    settings.hints = 23;
    settings.stars = 4;
    settings.howToShown = true;
    settings.reviewDone = true;
    ASSERT_TRUE(writeLegacySettingsFile(dir.path(), settings));

    ASSERT_TRUE(___getStandardUserDefaults());
    EXPECT_TRUE(_bFindConfig);
    EXPECT_EQ(_gDataMap.size(), 5u) << "only the five keys are kept";
    EXPECT_EQ(__OldGetMacAddress(), settings.address);
    // The map keeps the counts encrypted, just as the file has them, while the two flags below are
    // plain text. Decryption is a separate step for the caller.
    EXPECT_EQ(___getConfigValue(kLegacyHintKey), qz::testing::legacyEncrypt("23", settings.address));
    EXPECT_EQ(___getConfigValue(kLegacyHowToKey), "1");
    EXPECT_EQ(___getConfigValue(kLegacyReviewKey), "1");
    EXPECT_EQ(___getConfigValue("sound.bgm"), "") << "a key the migration does not read";

    std::string hints = ___getConfigValue(kLegacyHintKey);
    std::string stars = ___getConfigValue(kLegacyStarKey);
    // No key is passed: the address read from the file serves as the key, so the file has to be
    // loaded first.
    EXPECT_EQ(__OldAESDecryptWithDevice(hints), "23");
    EXPECT_EQ(__OldAESDecryptWithDevice(stars), "4");
}

TEST_F(LegacySettingsFile, SpacesAndLineBreaksAreDroppedInsideValuesToo) {
    ASSERT_TRUE(
        writeLegacySettingsFile(dir.path(), {{"save.useraddress", "a4 5e\t60"}, {"show_how_to", " y e s "}}));
    // The address "a4 5e\t60" loses its space and tab and becomes "a45e60". This matters beyond
    // looks, since the stripped form is the key for the encrypted values.
    ASSERT_TRUE(___getStandardUserDefaults());
    EXPECT_EQ(__OldGetMacAddress(), "a45e60");
    EXPECT_EQ(___getConfigValue(kLegacyHowToKey), "yes");
    // Encrypted under the address as the file's reader sees it.
    std::string hex = qz::testing::legacyEncrypt("8", "a45e60");
    EXPECT_EQ(__OldAESDecryptWithDevice(hex), "8");
}

TEST_F(LegacySettingsFile, MissingFileIsLookedForAgainUntilFound) {
    // A failed search is not remembered, so the file written below is still found by the next
    // call.
    EXPECT_FALSE(___getStandardUserDefaults());
    EXPECT_EQ(__OldGetMacAddress(), "");
    ASSERT_TRUE(writeLegacySettingsFile(dir.path(), LegacySettings{}));
    EXPECT_TRUE(___getStandardUserDefaults());
    EXPECT_EQ(__OldGetMacAddress(), LegacySettings{}.address);
    // Read once per process: a later change of the file is not seen.
    ASSERT_TRUE(
        writeLegacySettingsFile(dir.path(), qz::testing::LegacyValues{{"save.useraddress", "other"}}));
    EXPECT_EQ(__OldGetMacAddress(), LegacySettings{}.address);
}

TEST_F(LegacySettingsFile, NoLegacyDirectoryMeansNoFile) {
    ASSERT_TRUE(writeLegacySettingsFile(dir.path(), LegacySettings{}));
    // The file is in place, so the cleared directory alone makes the search fail. Both path
    // getters then give no path at all, rather than a bare file name.
    oldCCUserDefault::setLegacyDirectory("");
    EXPECT_EQ(oldCCUserDefault::getXMLFilePath(), "");
    EXPECT_EQ(oldCCUserDefault::getUserDatabasePath(), "");
    EXPECT_FALSE(___getStandardUserDefaults());
}

TEST_F(LegacySettingsFile, DamagedFileGivesNoAddress) {
    // Cut inside the address, and a folder in the file's place.
    qz::testing::writeText(dir.file("UserDefault.xml"), "<?xml?><userDefaultRoot><save.useraddress>a4:5e");
    // Being found and being complete are separate: the file can be read, so the result is true,
    // but the address has no closing tag and yields nothing.
    EXPECT_TRUE(___getStandardUserDefaults());
    EXPECT_EQ(__OldGetMacAddress(), "");

    TempDir other;
    std::filesystem::create_directory(other.file("UserDefault.xml"));
    // The new directory must also drop the result of the damaged file above, or the true from that
    // search would still stand.
    oldCCUserDefault::setLegacyDirectory(other.path());
    EXPECT_FALSE(___getStandardUserDefaults());
}
