/*
 * Tests the settings layer that encrypts both names and values before handing them to UserDefault.
 * The tests write through the typed setters, then check the values after a reload, the raw stored
 * text or the file itself. A getter that finds no usable value returns the caller's default and
 * also stores it, so reading can change the store.
 */
#include <gtest/gtest.h>

#include "data/AESCrypt.h"
#include "data/PlayerCrypto.h"
#include "data/TavrixUserDefaultManager.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

using Settings = TavrixUserDefaultManager;
using qz::testing::PlatformSandbox;
using qz::testing::readText;

class UserDefaultManager : public ::testing::Test {
  protected:
    void SetUp() override { forgetInstalledUID(); }
    void TearDown() override { forgetInstalledUID(); }

    // Looks beneath the settings layer. Names are stored encrypted, so the key has to be encrypted
    // the same way to be found, and "<absent>" tells a missing entry from an empty one.
    std::string rawValue(const std::string& key) {
        return qz::UserDefault::getInstance()->getStringForKey(AESEncryptWithDevice(key), "<absent>");
    }
    // Reads the store back from its file, as the next start of the game does.
    void restart() {
        qz::UserDefault* store = qz::UserDefault::getInstance();
        store->setFilePath(store->getFilePath());
    }

    PlatformSandbox sandbox;
};

TEST_F(UserDefaultManager, TypedValuesSurviveARestart) {
    Settings::setBoolForKey("sound.vib_miss", true);
    Settings::setIntegerForKey("count", -17);
    // The largest unsigned 64-bit number; a trip through a double would round it.
    Settings::setInt64ForKey("big", 18446744073709551615ULL);
    Settings::setLongForKey("long", -1234567890123L);
    Settings::setDoubleForKey("ratio", 0.5);
    Settings::setStringForKey("name", "Ann O'Neil");
    ASSERT_TRUE(Settings::flush());
    restart();

    EXPECT_TRUE(Settings::getBoolForKey("sound.vib_miss", false));
    EXPECT_EQ(Settings::getIntegerForKey("count", 0), -17);
    EXPECT_EQ(Settings::getInt64ForKey("big", 0), 18446744073709551615ULL);
    EXPECT_EQ(Settings::getLongForKey("long", 0), -1234567890123L);
    EXPECT_DOUBLE_EQ(Settings::getDoubleForKey("ratio", 0.0), 0.5);
    EXPECT_EQ(Settings::getStringForKey("name", ""), "Ann O'Neil");

    // Neither the plain name nor the plain value may show up in the file.
    const std::string xml = readText(qz::UserDefault::getInstance()->getFilePath());
    EXPECT_EQ(xml.find("sound.vib_miss"), std::string::npos);
    EXPECT_EQ(xml.find("O'Neil"), std::string::npos);
}

TEST_F(UserDefaultManager, ValueIsEncryptedWithTheKeyNameThenTheDevice) {
    Settings::setBoolForKey("sound.bgm", true);
    // True is the text "1", encrypted first with the setting's own name and then for the device.
    // Comparing cipher texts works because equal input gives equal output.
    EXPECT_EQ(rawValue("sound.bgm"), AESEncryptWithDevice(AESEncrypt("1", "sound.bgm")));
    Settings::setDoubleForKey("ratio", 1.0 / 3.0);
    // Doubles are kept with six decimals, so 1/3 loses its later digits while 0.5 in the test
    // above comes back exactly.
    EXPECT_EQ(Settings::readValueText("ratio"), "0.333333");
}

TEST_F(UserDefaultManager, MissingValueGivesAndStoresTheDefault) {
    EXPECT_EQ(rawValue("sound.eff_game"), "<absent>");
    EXPECT_TRUE(Settings::getBoolForKey("sound.eff_game", true));
    EXPECT_EQ(Settings::readValueText("sound.eff_game"), "1");
    // Once stored, the stored value wins over a different default.
    EXPECT_TRUE(Settings::getBoolForKey("sound.eff_game", false));
}

TEST_F(UserDefaultManager, EmptyStringCannotBeKept) {
    Settings::setStringForKey("k", "");
    // The empty text counts as no value, so the getter falls back to "x" and stores it, as the
    // next line shows.
    EXPECT_EQ(Settings::getStringForKey("k", "x"), "x");
    EXPECT_EQ(Settings::readValueText("k"), "x");
}

TEST_F(UserDefaultManager, UndecryptableValueIsReplacedByTheDefault) {
    // Written past the settings layer, so the entry exists but holds nothing that layer has
    // encrypted. The getter then returns 5 and replaces the entry with it.
    qz::UserDefault::getInstance()->setStringForKey(AESEncryptWithDevice("count"), "");
    EXPECT_EQ(Settings::getIntegerForKey("count", 5), 5);
    EXPECT_EQ(Settings::readValueText("count"), "5");
}

}  // namespace
