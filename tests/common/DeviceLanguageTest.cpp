/*
 * Checks how locale names and session variables turn into a language code or a territory code,
 * with "en" as the language when nothing usable is found. The parsing tests go through tables of
 * plain strings. The environment test hands in a lookup backed by a map, so the real environment
 * of the process plays no part.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CommonSrc3/_common/DeviceLanguage.h"

namespace {

TEST(DeviceLanguage, LanguagePartOfLocaleNames) {
    // Codes of two or three letters are accepted and come back in lower case: "DE_de" gives "de"
    // and "fil_PH" gives "fil". A digit ("k1") or too many letters ("korean") gives an empty code,
    // as do the C and POSIX locales.
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "ko"},
        {"ja_JP.eucJP", "ja"},
        {"en_GB", "en"},
        {"fr", "fr"},
        {"DE_de", "de"},
        {"pt-BR", "pt"},
        {"sr@latin", "sr"},
        {"nb_NO.UTF-8", "nb"},
        {"fil_PH", "fil"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"k1_KR", ""},
        {"korean", ""},
        {"_KR", ""},
    };
    for (const auto& [locale, code] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(languageCodeFromLocale(locale), code);
    }
}

TEST(DeviceLanguage, TerritoryPartOfLocaleNames) {
    // The territory comes back in upper case, so "en-us" gives "US". In "zh-Hant-TW" the part
    // right after the language is not a territory, and the result is empty although TW follows.
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "KR"}, {"en-us", "US"}, {"sr_RS@latin", "RS"}, {"pt-BR", "BR"}, {"fr", ""},
        {"zh-Hant-TW", ""},    {"en_1A", ""},   {"C.UTF-8", ""},       {"", ""},
    };
    for (const auto& [locale, country] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(countryFromLocale(locale), country);
    }
}

struct EnvCase {
    std::map<std::string, std::string> env;
    const char* code;
};

TEST(DeviceLanguage, SessionVariablesInOrderOfPrecedence) {
    // Together the rows fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE is a list
    // split at colons whose first entry decides: "ko:ja:en" gives "ko", while ":ko" starts with an
    // empty entry and the answer comes from LANG.
    const EnvCase cases[] = {
        {{}, "en"},
        {{{"LANG", "ko_KR.UTF-8"}}, "ko"},
        {{{"LANG", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja"},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, "fr"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANGUAGE", "ko:ja:en"}}, "ko"},
        {{{"LANGUAGE", "ja_JP:ko"}}, "ja"},
        // Empty variables count as unset.
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANGUAGE", ":ko"}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
        // The C locale asks for untranslated texts even when a later one names a language.
        {{{"LC_ALL", "C"}, {"LANG", "ko_KR.UTF-8"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "???"}}, "en"},
    };
    for (const EnvCase& c : cases) {
        std::string trace;
        for (const auto& [name, value] : c.env) {
            trace += name + "=" + value + " ";
        }
        SCOPED_TRACE(trace);
        // Answers as getenv does, with null for a name that is not set. The returned pointer
        // belongs to the string in c.env, which outlives the call.
        EXPECT_EQ(deviceLanguageCodeFromEnvironment([&](const char* name) -> const char* {
                      const auto it = c.env.find(name);
                      return it != c.env.end() ? it->second.c_str() : nullptr;
                  }),
                  c.code);
    }
}

TEST(DeviceLanguage, NoEnvironmentAtAllIsEnglish) {
    EXPECT_EQ(deviceLanguageCodeFromEnvironment(nullptr), "en");
}

}  // namespace
