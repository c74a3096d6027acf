// The general device services of the host: network state, vibration, store
// links, time zone, and the passphrases of the player's files.
#pragma once

#include <string>

#include "CommonSrc3/_common/util/Singleton.h"

class PlatformManager : public Singleton<PlatformManager> {
  public:
    PlatformManager() = default;
    virtual ~PlatformManager() = default;

    // Stands in until the host bridge exists: false unless the host reported a connection.
    bool isNetworkAvailable() const { return networkAvailable; }
    // The host reports connectivity here; the desktop host does not yet.
    void setNetworkAvailable(bool available) { networkAvailable = available; }

    void playVibration(int ms);
    void sendReviewApp();
    // Offset of the local time zone from UTC, in hours.
    float getDeviceTimeZone() const;

    std::string getAppEncKey() const;
    std::string getInstalledUID() const;
    std::string getInstalledEncID() const;

  private:
    bool networkAvailable = false;
};
