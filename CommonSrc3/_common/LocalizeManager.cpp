/*
 * Keeps one table of texts for the language in effect and rebuilds it when the selection changes.
 * A load turns the effective language into a file code, the code into a path, and passes the
 * file's text to the parser, which fills the table. At start-up applyStartupLanguage picks the
 * language from a code instead, and reloads only if the result differs from the one applied
 * before.
 */
#include "CommonSrc3/_common/LocalizeManager.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "CommonSrc3/_common/DeviceLanguage.h"
#include "CommonSrc3/_common/util/StrUtil.h"
#include "engine/platform/FileUtils.h"

namespace {

// `device` is matched against the code the device reports; `file` is the suffix of the string
// files and the code the start-up choice returns.
struct LanguageCodes {
    const char* device;
    const char* file;
};

// Indexed by TavrixLanguageType. Norwegian devices report "nb" but the files
// carry the older "no".
constexpr LanguageCodes kLanguages[LANGUAGE_COUNT] = {
    {"en", "en"}, {"zh", "zh"}, {"fr", "fr"}, {"it", "it"}, {"de", "de"}, {"es", "es"},
    {"nl", "nl"}, {"ru", "ru"}, {"ko", "ko"}, {"ja", "ja"}, {"hu", "hu"}, {"pt", "pt"},
    {"ar", "ar"}, {"nb", "no"}, {"pl", "pl"}, {"th", "th"},
};

// Guards the array accesses: LANGUAGE_AUTO (9999) and LANGUAGE_COUNT are valid enum values but lie
// beyond the 16 rows.
bool inTable(int type) {
    return type >= 0 && type < LANGUAGE_COUNT;
}

// A missing or unreadable file gives an empty text, from which the parser adds no entries.
std::string readWholeFile(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

LocalizeManager::LocalizeManager() : LocalizeManager(Services{}) {}

LocalizeManager::LocalizeManager(Services services) : services_(std::move(services)) {
    // The other languages stay off until setEnableLanguage turns them on; until then French, for
    // example, loads the "en" files.
    enabledLanguages[LANGUAGE_ENGLISH] = true;
    enabledLanguages[LANGUAGE_KOREAN] = true;
    enabledLanguages[LANGUAGE_JAPANESE] = true;
}

LocalizeManager::~LocalizeManager() = default;

const char* LocalizeManager::getString(const char* key, const char* comment) {
    if (key == nullptr) {
        return "";
    }
    // A load that found no entries leaves the table empty, so the next lookup tries the files
    // again.
    if (strings.empty()) {
        resetLocalizedString();
    }
    const auto it = strings.find(std::string_view(key));
    return it != strings.end() ? it->second.c_str() : key;
}

const char* LocalizeManager::getString(const std::string& key, const char* comment) {
    // For a missing key the result points into `key` itself, so it must not outlive a temporary
    // string passed here.
    return getString(key.c_str(), comment);
}

void LocalizeManager::setSelectLanguage(TavrixLanguageType type) {
    languageType = type;
    resetLocalizedString();
}

void LocalizeManager::setSelectAutoLanguage() {
    languageType = LANGUAGE_AUTO;
    resetLocalizedString();
}

TavrixLanguageType LocalizeManager::getCurrentLanguage() const {
    const std::string code = deviceLanguageCode();
    for (int t = 0; t < LANGUAGE_COUNT; ++t) {
        // Disabled languages match too; getLanguageIso narrows them to "en" when the files are
        // chosen.
        if (code == kLanguages[t].device) {
            return static_cast<TavrixLanguageType>(t);
        }
    }
    return LANGUAGE_ENGLISH;
}

std::string LocalizeManager::getLanguageIso(TavrixLanguageType type) const {
    return isEnabledLanguage(type) ? kLanguages[type].file : "en";
}

void LocalizeManager::setEnableLanguage(TavrixLanguageType type, bool enabled) {
    if (inTable(type)) {
        enabledLanguages[type] = enabled;
    }
}

bool LocalizeManager::isEnabledLanguage(TavrixLanguageType type) const {
    return inTable(type) && enabledLanguages[type];
}

int LocalizeManager::getEffectiveLanguage() const {
    return languageType == LANGUAGE_AUTO ? getCurrentLanguage() : languageType;
}

void LocalizeManager::resetLocalizedString() {
    strings.clear();
    // The common file must come first, because the parser lets a later entry replace an earlier
    // one with the same key.
    loadLocalizedFile(kCommonFilePrefix);
    loadLocalizedFile(kGameFilePrefix);
}

void LocalizeManager::loadLocalizedFile(const std::string& prefix) {
    qz::FileAccess* files = services_.files != nullptr ? services_.files : qz::FileUtils::getInstance();
    const auto language = static_cast<TavrixLanguageType>(getEffectiveLanguage());
    std::string path = files->fullPathForFilename(prefix + getLanguageIso(language));
    // The fallback is decided for each file separately, so a language with only a game file shows
    // its own game texts beside English common ones.
    if (path.empty()) {
        path = files->fullPathForFilename(prefix + "en");
    }
    parseLocalizedText(readWholeFile(path), strings);
}

LocalizeManager::StartupChoice LocalizeManager::applyStartupLanguage(const std::string& chosenCode,
                                                                     const std::string& lastAppliedCode) {
    const std::string wanted = chosenCode.empty() ? deviceLanguageCode() : chosenCode;
    StartupChoice choice{"en", LANGUAGE_ENGLISH, false};
    // Starts at 1 because English is already the default. With French disabled, "fr" matches no
    // row and stays "en".
    for (int t = 1; t < LANGUAGE_COUNT; ++t) {
        if (enabledLanguages[t] && wanted == kLanguages[t].file) {
            choice = {kLanguages[t].file, static_cast<TavrixLanguageType>(t), false};
            break;
        }
    }
    // A chosen "ko" after a last applied "en" gives changed = true and loads Korean at once.
    choice.changed = choice.code != lastAppliedCode;
    if (choice.changed) {
        setSelectLanguage(choice.type);
    }
    return choice;
}

std::string LocalizeManager::deviceLanguageCode() const {
    std::string code =
        services_.deviceLanguageCode ? services_.deviceLanguageCode() : desktopDeviceLanguageCode();
    // The table's codes are lower case, so a reported "KO" has to be lowered before it can match.
    code = StrUtil::ToLower(code);
    return code.empty() ? "en" : code;
}
