/*
 * Turns locale names into language and country codes and picks the locale from the environment.
 * deviceLanguageCodeFromEnvironment() walks the variables through the lookup it is given and hands
 * the first non-empty entry to languageCodeFromLocale(). The two parsers return an empty string
 * for what they do not accept; the default "en" is added only in the environment function.
 */
#include "CommonSrc3/_common/DeviceLanguage.h"

#include <cstdlib>

namespace {

// Unlike isalpha, the result does not depend on the C locale.
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string languageCodeFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the BCP 47 form with "-".
    const std::size_t end = locale.find_first_of("_.@-");
    const std::string_view language = locale.substr(0, end);
    if (language.size() < 2 || language.size() > 3) {
        return {};
    }
    std::string code;
    for (char c : language) {
        if (!isAsciiLetter(c)) {
            return {};
        }
        // Setting bit 0x20 lower-cases an ASCII letter: 'K' (0x4B) becomes 'k' (0x6B).
        code.push_back(static_cast<char>(c | 0x20));
    }
    return code;
}

std::string countryFromLocale(std::string_view locale) {
    const std::size_t sep = locale.find_first_of("_-");
    if (sep == std::string_view::npos) {
        return {};
    }
    std::string country;
    for (std::size_t i = sep + 1; i < locale.size(); ++i) {
        const char c = locale[i];
        if (c == '.' || c == '@') {
            break;
        }
        // A digit or a second separator means no country: "es_419" and "zh-Hant-TW" both give an
        // empty string.
        if (!isAsciiLetter(c)) {
            return {};
        }
        country.push_back(static_cast<char>(c & ~0x20));
    }
    return country.size() == 2 ? country : std::string();
}

std::string deviceLanguageCodeFromEnvironment(const EnvironmentLookup& getenv) {
    if (!getenv) {
        return "en";
    }
    // As in the C library, the first variable that is set decides; a locale
    // that names no language ("C", "POSIX") means the untranslated texts.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        std::string_view locale(value != nullptr ? value : "");
        // "ko:en" is cut to "ko"; without a colon, find gives npos and the whole value stays.
        locale = locale.substr(0, locale.find(':'));
        if (!locale.empty()) {
            std::string code = languageCodeFromLocale(locale);
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}

std::string desktopDeviceLanguageCode() {
    return deviceLanguageCodeFromEnvironment([](const char* name) { return std::getenv(name); });
}
