#include "CommonSrc3/_common/LocalizeManager.h"

// Stands in until the string tables exist: every key answers itself.
const char* LocalizeManager::getString(const char* key, const char* comment) {
    return key != nullptr ? key : "";
}
