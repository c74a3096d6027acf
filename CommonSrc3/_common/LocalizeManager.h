// Texts in the player's language, looked up by key; a key without an entry
// is its own text, so an English sentence used as a key reads as itself.
#pragma once

#include <string>

#include "CommonSrc3/_common/util/Singleton.h"

class LocalizeManager : public Singleton<LocalizeManager> {
  public:
    LocalizeManager() = default;
    // The comment is ignored. The result stays valid until the next reload.
    const char* getString(const char* key, const char* comment);
    const char* getString(const std::string& key, const char* comment) {
        return getString(key.c_str(), comment);
    }
};
