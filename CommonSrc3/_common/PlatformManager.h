// The general device services of the host: network state, vibration, store
// links, time zone, and the passphrases of the player's files.
#pragma once

#include <functional>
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

    // The level file's passphrase, a build setting.
    std::string getAppEncKey() const;
    // The installation's id and its encrypted form, kept by the player state
    // (a layer above this one), which hands them in through setIdentity; empty
    // until then.
    std::string getInstalledUID() const;
    std::string getInstalledEncID() const;

    struct Identity {
        std::function<std::string()> installedUID;
        std::function<std::string()> installedEncID;
    };
    void setIdentity(Identity identity) { identity_ = std::move(identity); }

  private:
    bool networkAvailable = false;
    Identity identity_;
};
