// What the desktop and the browser hosts answer alike: who the game is comes
// from the build's own settings (a phone's host asks its package instead),
// the user agent names the game and its version before the system, and the
// toast that says where a shared picture went.
#pragma once

#include <functional>
#include <string>

#include "CommonSrc3/_common/HostBridge.h"

class BuildInfoHost : public HostBridge {
  public:
    std::string getAppVersion() override;
    std::string getAppDisplayName() override;
    std::string getAppBundleID() override;

  protected:
    // "<display name>/<version> (<system>)".
    static std::string userAgentOn(const std::string& system);
    // The localised "picture saved" line (with "and copied" when the message
    // went on the clipboard), then `where` on a line of its own; through
    // `toast` when set, else the notice service.
    static void toastSharedPicture(bool copied, const std::string& where,
                                   const std::function<void(const std::string&)>& toast);
};
