// The host's side of the rewarded-video networks: the operations the game
// calls on the host's classes, one group per network. Every default is what a
// missing host method gives: nothing happens and no video is ever ready.
// The ads layer uses HostVideoNetworks (over HostBridge) unless a test gives
// it another; the desktop host offers no video, so none is ever ready there.
#pragma once

#include <functional>
#include <string>

namespace qz {
class Scheduler;
}

class VideoNetworkHost {
  public:
    virtual ~VideoNetworkHost() = default;

    virtual void connectUnityAds(const std::string& gameId, const std::string& extra) {}
    virtual void showUnityAdsRewardedVideo() {}

    virtual void connectChartBoost(const std::string& appId, const std::string& signature) {}
    virtual void showChartboostRewardedVideo() {}

    virtual void connectTapjoy(const std::string& sdkKey, const std::string& extra) {}
    virtual void makeVideoUnit(bool directPlay, const std::string& directPlayName, bool offerwall,
                               const std::string& offerwallName) {}
    virtual bool isDirectPlayAvailable() { return false; }
    virtual void showDirectPlayVideo() {}
    virtual void getTapPoints() {}
    virtual void getTapPointsEarn() {}
    virtual void spendTapPoints(int amount) {}
    virtual void awardTapPoints(int amount) {}
};

// The networks' accounts; build settings, empty by default. A network whose
// first string is empty is never connected.
struct VideoNetworkKeys {
    std::string unityGameId;
    std::string chartboostAppId;
    std::string chartboostSignature;
    std::string tapjoySdkKey;
};

// Everything the ads layer reaches outside itself. Empty members take the
// defaults: the host seam (HostVideoNetworks), the build's keys, the running engine's
// scheduler, the wall clock, the platform's network state and the sound
// manager's music.
struct AdsServices {
    VideoNetworkHost* host = nullptr;
    VideoNetworkKeys keys = buildVideoNetworkKeys();
    qz::Scheduler* scheduler = nullptr;
    std::function<double()> clock;  // wall-clock seconds
    std::function<bool()> networkAvailable;
    std::function<void()> pauseMusic;
    std::function<void()> resumeMusic;

    static VideoNetworkKeys buildVideoNetworkKeys();
};

// The services in use; set them before the first ads call.
const AdsServices& adsServices();
void setAdsServices(AdsServices services);

// Helpers over adsServices() with the defaults filled in.
VideoNetworkHost& adsHost();
qz::Scheduler* adsScheduler();
double adsNow();
void postToMainThread(std::function<void()> work);
