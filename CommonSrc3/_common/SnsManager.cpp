#include "CommonSrc3/_common/SnsManager.h"

// Stands in until the desktop share sheet exists: there is none, so sharing fails.
bool SnsManager::sendImageShare(const std::string& title, const std::string& message,
                                const std::string& imagePath) {
    return false;
}
