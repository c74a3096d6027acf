// Sharing through the system's share sheet, and the messenger senders. Every
// operation goes to the host's social handler (HostBridge).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "CommonSrc3/_common/util/Singleton.h"

// 0 Facebook, 1 Twitter, 2 Kakao, 3 Line; 4 and 5 are always available.
using TSNSTYPE = int;

class SnsManager : public Singleton<SnsManager> {
  public:
    SnsManager() = default;
    // Hands title, message and picture to the share sheet; false when the
    // host has no share sheet to hand them to.
    bool sendImageShare(const std::string& title, const std::string& message, const std::string& imagePath);
    // Whether a share must wait for a network: not where the host keeps the
    // picture on the machine (the desktop's pictures folder).
    bool shareNeedsNetwork() const;

    bool available(TSNSTYPE type);
    bool availableKakao();
    bool availableLine();
    // Opens the messenger's text-message link with title + " " + message.
    void sendLine(const std::string& title, const std::string& message);
    // The params are joined as "key=value" pairs with "&", in key order.
    void sendKakao(const std::string& title, const std::string& message, const std::string& extra, int width,
                   int height, const std::map<std::string, std::string>& params);
    // Runs callback(result) on the main thread.
    void sendCallback(std::function<void(bool)> callback, bool result);
};
