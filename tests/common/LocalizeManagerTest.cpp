/*
 * Checks how the manager picks language files, merges them into one table and answers lookups from
 * it. Each test writes its files and sets the device language in a Rig, then asks a manager built
 * on it. Loading happens at the first lookup, so files and device code can be set after make() but
 * must be in place before a text is asked for. The texts name their own file and language, which
 * lets a single string comparison show where an answer came from.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "tests/common/LocalizeFakes.h"

namespace {

using l10n_test::Rig;

// One text per language in each file, so every lookup shows which file of
// which language answered.
void putAllLanguages(Rig& rig) {
    for (const char* code : {"en", "ko", "ja", "fr"}) {
        // "OK" is in the common file alone, "Must Solve" in the game file alone, and "Both" in
        // each with different texts. For "ko" that gives ok-ko, must-ko, and common-ko against
        // game-ko.
        rig.putCommon(code,
                      std::string("\"OK\" = \"ok-") + code + "\";\n\"Both\" = \"common-" + code + "\";\n");
        rig.putGame(code, std::string("\"Must Solve\" = \"must-") + code + "\";\n\"Both\" = \"game-" + code +
                              "\";\n");
    }
}

TEST(LocalizeManager, KeyWithoutEntryAnswersItself) {
    Rig rig;
    putAllLanguages(rig);
    auto lm = rig.make();
    const char* key = "Share";
    // Both sides are char pointers, so this compares addresses: a missing key comes back as the
    // very pointer passed in, not as a copy.
    EXPECT_EQ(lm->getString(key, nullptr), key);
    const std::string sentence = "Install This Game";
    EXPECT_STREQ(lm->getString(sentence, nullptr), "Install This Game");
    EXPECT_STREQ(lm->getString(nullptr, nullptr), "");
}

TEST(LocalizeManager, BothFilesLoadIntoOneTableAndTheGameFileWins) {
    Rig rig;
    putAllLanguages(rig);
    auto lm = rig.make();
    // Nothing is read until the first lookup. Afterwards the count is 3, not 4, because "Both"
    // takes one entry for its two files.
    EXPECT_EQ(lm->size(), 0u);
    EXPECT_STREQ(lm->getString("OK", nullptr), "ok-en");
    EXPECT_STREQ(lm->getString("Must Solve", nullptr), "must-en");
    EXPECT_STREQ(lm->getString("Both", nullptr), "game-en");
    EXPECT_EQ(lm->size(), 3u);
}

// The expected text and the expected current language are separate because they can differ: a
// French device reports French while the English files answer.
struct DeviceCase {
    const char* deviceCode;
    const char* text;
    int current;
};

TEST(LocalizeManager, DeviceLanguageChoosesTheFilesWhileAutomatic) {
    // Device codes match in either case. The Norwegian code is "nb", so "no" counts as unknown and
    // gives English, like "xx" and the empty code.
    const DeviceCase cases[] = {
        {"en", "ok-en", LANGUAGE_ENGLISH},
        {"ko", "ok-ko", LANGUAGE_KOREAN},
        {"KO", "ok-ko", LANGUAGE_KOREAN},
        {"ja", "ok-ja", LANGUAGE_JAPANESE},
        // French is in the table but not enabled, so its files are never read.
        {"fr", "ok-en", LANGUAGE_FRENCH},
        {"nb", "ok-en", LANGUAGE_NORWEGIAN},
        {"no", "ok-en", LANGUAGE_ENGLISH},
        {"xx", "ok-en", LANGUAGE_ENGLISH},
        {"", "ok-en", LANGUAGE_ENGLISH},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.deviceCode);
        Rig rig;
        putAllLanguages(rig);
        rig.deviceCode = c.deviceCode;
        auto lm = rig.make();
        EXPECT_EQ(lm->getCurrentLanguage(), c.current);
        EXPECT_STREQ(lm->getString("OK", nullptr), c.text);
        // This reports the selection, which stays automatic whatever language the device resolved
        // to.
        EXPECT_EQ(lm->getLanguageType(), LANGUAGE_AUTO);
    }
}

TEST(LocalizeManager, ChoosingALanguageReloadsAndAutoGoesBackToTheDevice) {
    Rig rig;
    putAllLanguages(rig);
    rig.deviceCode = "ko";
    auto lm = rig.make();
    EXPECT_STREQ(lm->getString("OK", nullptr), "ok-ko");
    lm->setSelectLanguage(LANGUAGE_JAPANESE);
    EXPECT_EQ(lm->getLanguageType(), LANGUAGE_JAPANESE);
    EXPECT_STREQ(lm->getString("OK", nullptr), "ok-ja");
    EXPECT_STREQ(lm->getString("Both", nullptr), "game-ja");
    // French is not enabled yet, so selecting it gives the English texts. Once enabled it is
    // selected again, and then its own files answer.
    lm->setSelectLanguage(LANGUAGE_FRENCH);
    EXPECT_STREQ(lm->getString("OK", nullptr), "ok-en");
    lm->setEnableLanguage(LANGUAGE_FRENCH, true);
    lm->setSelectLanguage(LANGUAGE_FRENCH);
    EXPECT_STREQ(lm->getString("OK", nullptr), "ok-fr");
    // The device is asked again at every load.
    rig.deviceCode = "ja";
    lm->setSelectAutoLanguage();
    EXPECT_EQ(lm->getLanguageType(), LANGUAGE_AUTO);
    EXPECT_STREQ(lm->getString("OK", nullptr), "ok-ja");
}

TEST(LocalizeManager, EachFileFallsBackToEnglishOnItsOwn) {
    Rig rig;
    rig.putCommon("en", "\"OK\" = \"common-en\";\n");
    rig.putGame("en", "\"Share\" = \"game-en\";\n");
    // Korean has a game file but no common file. The fallback works per file: "OK" comes from the
    // English common file while "Share" stays Korean.
    rig.putGame("ko", "\"Share\" = \"game-ko\";\n");
    rig.deviceCode = "ko";
    auto lm = rig.make();
    EXPECT_STREQ(lm->getString("OK", nullptr), "common-en");
    EXPECT_STREQ(lm->getString("Share", nullptr), "game-ko");
}

TEST(LocalizeManager, WithoutFilesEveryLookupTriesAgain) {
    Rig rig;
    auto lm = rig.make();
    EXPECT_STREQ(lm->getString("OK", nullptr), "OK");
    // A lookup that found no files leaves the table empty and does not store the key it answered
    // with.
    EXPECT_EQ(lm->size(), 0u);
    // Files that appear later are found by the next lookup.
    rig.putGame("en", "\"OK\" = \"Okay\";\n");
    EXPECT_STREQ(lm->getString("OK", nullptr), "Okay");
}

TEST(LocalizeManager, DamagedFileKeepsItsReadableLinesAndTheOtherFile) {
    Rig rig;
    std::string damaged = "\"Share\" = \"Send\";\n";
    constexpr char kJunk[] = "\0\x01\x02\xff=\xfe\n\"\"\"\n=\n";
    // The junk begins with a zero byte, so its length is given explicitly, less the terminator;
    // built from the pointer alone the string would be empty.
    damaged += std::string(kJunk, sizeof kJunk - 1);
    // The last entry has neither a closing quote nor a line feed and is still read, as "no end".
    damaged += "\"Later\" = \"Not now\";\n\"truncated\" = \"no end";
    rig.putCommon("en", damaged);
    rig.putGame("en", "\"OK\" = \"Okay\";\n");
    auto lm = rig.make();
    EXPECT_STREQ(lm->getString("Share", nullptr), "Send");
    EXPECT_STREQ(lm->getString("Later", nullptr), "Not now");
    EXPECT_STREQ(lm->getString("truncated", nullptr), "no end");
    EXPECT_STREQ(lm->getString("OK", nullptr), "Okay");
}

TEST(LocalizeManager, FileCodesOfTheLanguageTable) {
    Rig rig;
    auto lm = rig.make();
    // The type is a plain int so that values such as 16 and -1 can stand in the list and be cast
    // in the loop. A language that is not enabled gets the English code.
    const std::pair<int, const char*> cases[] = {
        {LANGUAGE_ENGLISH, "en"},
        {LANGUAGE_KOREAN, "ko"},
        {LANGUAGE_JAPANESE, "ja"},
        {LANGUAGE_CHINESE, "en"},
        {LANGUAGE_NORWEGIAN, "en"},
        {LANGUAGE_THAI, "en"},
        {16, "en"},
        {LANGUAGE_AUTO, "en"},
        {-1, "en"},
    };
    for (const auto& [type, code] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(lm->getLanguageIso(static_cast<TavrixLanguageType>(type)), code);
    }
    EXPECT_TRUE(lm->isEnabledLanguage(LANGUAGE_ENGLISH));
    EXPECT_FALSE(lm->isEnabledLanguage(LANGUAGE_PORTUGUESE));
    // Norwegian devices say "nb", its files say "no".
    lm->setEnableLanguage(LANGUAGE_NORWEGIAN, true);
    EXPECT_EQ(lm->getLanguageIso(LANGUAGE_NORWEGIAN), "no");
    lm->setEnableLanguage(LANGUAGE_KOREAN, false);
    EXPECT_EQ(lm->getLanguageIso(LANGUAGE_KOREAN), "en");
    // Enabling a value outside the language table must be ignored, so it still reads as not
    // enabled.
    lm->setEnableLanguage(static_cast<TavrixLanguageType>(40), true);
    EXPECT_FALSE(lm->isEnabledLanguage(static_cast<TavrixLanguageType>(40)));
}

struct StartupCase {
    const char* chosen;
    const char* device;
    const char* lastApplied;
    const char* code;
    int type;
    bool changed;
};

TEST(LocalizeManager, StartupChoiceSelectsOnlyWhenTheLanguageChanged) {
    // A chosen code goes before the device code, and the resolved code is what gets compared with
    // the last applied one. "fr" resolves to "en", so it is a change after "" but not after "en";
    // "KO" after "ko" is no change either. An empty last code makes even English a change.
    const StartupCase cases[] = {
        {"", "ko", "", "ko", LANGUAGE_KOREAN, true},       {"", "KO", "ko", "ko", LANGUAGE_KOREAN, false},
        {"", "ja", "ko", "ja", LANGUAGE_JAPANESE, true},   {"", "en", "", "en", LANGUAGE_ENGLISH, true},
        {"", "fr", "", "en", LANGUAGE_ENGLISH, true},      {"", "fr", "en", "en", LANGUAGE_ENGLISH, false},
        {"ja", "ko", "ko", "ja", LANGUAGE_JAPANESE, true}, {"de", "ko", "", "en", LANGUAGE_ENGLISH, true},
    };
    for (const StartupCase& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + "/" + c.device + "/" + c.lastApplied);
        Rig rig;
        putAllLanguages(rig);
        rig.deviceCode = c.device;
        auto lm = rig.make();
        const LocalizeManager::StartupChoice choice = lm->applyStartupLanguage(c.chosen, c.lastApplied);
        EXPECT_EQ(choice.code, c.code);
        EXPECT_EQ(choice.type, c.type);
        EXPECT_EQ(choice.changed, c.changed);
        // Without a change nothing is selected, so the manager stays on automatic.
        EXPECT_EQ(lm->getLanguageType(), c.changed ? c.type : LANGUAGE_AUTO);
        if (c.changed) {
            EXPECT_EQ(lm->getString("OK", nullptr), "ok-" + std::string(c.code));
        }
    }
}

}  // namespace
