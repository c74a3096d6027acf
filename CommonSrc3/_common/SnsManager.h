// Sharing through the system's share sheet.
#pragma once

#include <string>

#include "CommonSrc3/_common/util/Singleton.h"

class SnsManager : public Singleton<SnsManager> {
  public:
    SnsManager() = default;
    // Hands title, message and picture to the share sheet; false when there
    // is no share sheet to hand them to.
    bool sendImageShare(const std::string& title, const std::string& message, const std::string& imagePath);
};
