// A host whose video networks become ready when the test says, recording
// every call, and a fixture wiring the ads layer to it, to a scheduler and a
// clock of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonSrc3/_common/ChartboostManager.h"
#include "CommonSrc3/_common/Tapjoy11Manager.h"
#include "CommonSrc3/_common/UnityAdsManager.h"
#include "CommonSrc3/_common/VideoAdsManager.h"
#include "CommonSrc3/_common/VideoNetworkHost.h"
#include "CommonSrc3/_common/_adsManager.h"
#include "engine/Scheduler.h"

namespace ads_test {

// Connect calls are only recorded and never report success. A test plays the network's part itself
// by calling the native methods of the network's manager.
class FakeVideoHost : public VideoNetworkHost {
  public:
    void connectUnityAds(const std::string& id, const std::string& extra) override {
        // The quotes make an empty extra string visible in the record as ''.
        calls.push_back("connectUnityAds " + id + " '" + extra + "'");
    }
    void showUnityAdsRewardedVideo() override { calls.push_back("showUnityAds"); }
    void connectChartBoost(const std::string& id, const std::string& signature) override {
        calls.push_back("connectChartBoost " + id + " " + signature);
    }
    void showChartboostRewardedVideo() override { calls.push_back("showChartboost"); }
    void connectTapjoy(const std::string& key, const std::string& extra) override {
        calls.push_back("connectTapjoy " + key + " '" + extra + "'");
    }
    void makeVideoUnit(bool directPlay, const std::string& a, bool offerwall, const std::string& b) override {
        // The two flags appear as 1 or 0, so a record reads like "makeVideoUnit 1 name 0 name".
        calls.push_back("makeVideoUnit " + std::to_string(directPlay) + " " + a + " " +
                        std::to_string(offerwall) + " " + b);
    }
    // This readiness is asked from the host when needed, while the tests report Unity Ads and
    // Chartboost as ready through nativeReady.
    bool isDirectPlayAvailable() override { return tapjoyReady; }
    void showDirectPlayVideo() override { calls.push_back("showDirectPlay"); }
    void spendTapPoints(int amount) override { calls.push_back("spend " + std::to_string(amount)); }

    bool tapjoyReady = false;
    std::vector<std::string> calls;
};

// The ads managers are shared by the process and take their host, keys, clock and scheduler from
// one set of services. The fixture installs its own set for each test and removes it afterwards.
class VideoAdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdsServices services;
        services.host = &host;
        services.keys = {"1234567", "cb-app", "cb-sig", "tj-key"};
        services.scheduler = &scheduler;
        // The functions capture the fixture and read its members when called, so a test changes
        // time or network by assigning to now or online.
        services.clock = [this] { return now; };
        services.networkAvailable = [this] { return online; };
        services.pauseMusic = [this] { music.push_back("pause"); };
        services.resumeMusic = [this] { music.push_back("resume"); };
        // Installed before the reset, so the managers are reset with this test's services in
        // place.
        setAdsServices(services);
        resetAll();
    }
    void TearDown() override {
        // The reset comes first, while the host and scheduler are still installed. The services
        // are then emptied because their pointers and captures die with the fixture.
        resetAll();
        setAdsServices({});
    }
    // Clears the video queue, the three networks and the layer above them. Without it, a
    // connection or a loaded video from one test would carry over into the next.
    static void resetAll() {
        VideoAdsManager::getInstance()->reset();
        UnityAdsManager::getInstance()->reset();
        ChartboostManager::getInstance()->reset();
        Tapjoy11Manager::getInstance()->reset();
        _adsManager::sharedManager()->reset();
    }
    // The host's natives arrive on the main thread at the next frame.
    void frame() { scheduler.update(0.0f); }

    FakeVideoHost host;
    qz::Scheduler scheduler;
    double now = 1000.0;
    bool online = true;
    std::vector<std::string> music;
};

}  // namespace ads_test
