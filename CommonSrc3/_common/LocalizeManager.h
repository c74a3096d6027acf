// Texts in the player's language, looked up by key; a key without an entry
// is its own text, so an English sentence used as a key reads as itself.
// Each language has two string files in the resources, the shared
// "commonlib/string/Common_Localized_<code>" and the game's own
// "Localized_<code>"; both load into one table, the game's entries winning.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "CommonSrc3/_common/LocalizedStringParser.h"
#include "CommonSrc3/_common/util/Singleton.h"

namespace qz {
class FileAccess;
}

enum TavrixLanguageType : int {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_FRENCH = 2,
    LANGUAGE_ITALIAN = 3,
    LANGUAGE_GERMAN = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_DUTCH = 6,
    LANGUAGE_RUSSIAN = 7,
    LANGUAGE_KOREAN = 8,
    LANGUAGE_JAPANESE = 9,
    LANGUAGE_HUNGARIAN = 10,
    LANGUAGE_PORTUGUESE = 11,
    LANGUAGE_ARABIC = 12,
    LANGUAGE_NORWEGIAN = 13,
    LANGUAGE_POLISH = 14,
    LANGUAGE_THAI = 15,
    LANGUAGE_COUNT = 16,
    // The device language applies, evaluated afresh at every load.
    LANGUAGE_AUTO = 9999,
};

class LocalizeManager : public Singleton<LocalizeManager> {
  public:
    // Where files and the device language come from. Empty members fall back
    // to the engine's file utilities and to the desktop session locale; the
    // host bridge hands in its device code here, tests hand in fakes.
    struct Services {
        qz::FileAccess* files = nullptr;
        // A two-letter code such as "ko"; an empty answer counts as "en".
        std::function<std::string()> deviceLanguageCode;
    };

    // What the start-up choice came to: the code to keep as the applied one,
    // its language, and whether it differed from the one applied last time.
    struct StartupChoice {
        std::string code;
        TavrixLanguageType type = LANGUAGE_ENGLISH;
        bool changed = false;
    };

    static constexpr const char* kCommonFilePrefix = "commonlib/string/Common_Localized_";
    static constexpr const char* kGameFilePrefix = "Localized_";

    LocalizeManager();
    explicit LocalizeManager(Services services);
    virtual ~LocalizeManager();

    // Loads first while the table is empty. The comment is ignored. The
    // result stays valid until the next reload (or, for a key without an
    // entry, as long as the key itself); a null key gives "".
    const char* getString(const char* key, const char* comment);
    const char* getString(const std::string& key, const char* comment);

    // Both reload at once.
    void setSelectLanguage(TavrixLanguageType type);
    void setSelectAutoLanguage();
    // The selected language, LANGUAGE_AUTO while the device decides.
    int getLanguageType() const { return languageType; }
    // The language of the device code; a code not in the table gives English.
    TavrixLanguageType getCurrentLanguage() const;
    // The suffix of the language's string files; "en" for a language that is
    // not enabled and for any value outside the table.
    std::string getLanguageIso(TavrixLanguageType type) const;
    // Out-of-range types are ignored (and never enabled).
    void setEnableLanguage(TavrixLanguageType type, bool enabled);
    bool isEnabledLanguage(TavrixLanguageType type) const;
    // The selected language, or the device's while automatic.
    int getEffectiveLanguage() const;

    // Empties the table, then loads the common file and the game's file of
    // the effective language.
    void resetLocalizedString();

    // The start-up choice from the player's record: the chosen code, or the
    // device's when none was chosen, narrowed to an enabled language (else
    // "en"). When it differs from `lastAppliedCode` the language is selected
    // here; the caller then keeps `code` as the applied one and reloads its
    // language-dependent pictures. Otherwise the manager stays as it is.
    StartupChoice applyStartupLanguage(const std::string& chosenCode, const std::string& lastAppliedCode);

    // Number of entries loaded; 0 before the first load.
    std::size_t size() const { return strings.size(); }

  private:
    std::string deviceLanguageCode() const;
    // prefix + the effective file code, or prefix + "en" when that file is
    // not in the resources; nothing when neither is.
    void loadLocalizedFile(const std::string& prefix);

    bool enabledLanguages[LANGUAGE_COUNT] = {};
    int languageType = LANGUAGE_AUTO;
    LocalizedStringTable strings;
    Services services_;
};
