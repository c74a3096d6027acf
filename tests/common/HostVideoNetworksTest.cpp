// The ads layer over the host seam: the operations reach HostBridge, and the
// host's video natives, posted to the main thread, reach the network managers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/HostVideoNetworks.h"
#include "CommonSrc3/_common/MainThread.h"
#include "tests/common/VideoAdsFakes.h"

namespace {

using Strings = std::vector<std::string>;

// Logs each call as its name plus one argument, in call order, so a test can compare the whole
// list and notice an extra, missing or misplaced host call. The other arguments are not logged, so
// the tests say nothing about them.
class RecordingBridge : public HostBridge {
  public:
    void connectUnityAds(const std::string& a, const std::string& b) override {
        calls.push_back("connectUnityAds " + a);
    }
    void connectTapjoy(const std::string& a, const std::string& b) override {
        calls.push_back("connectTapjoy " + a);
    }
    void tapjoyMakeVideoUnit(bool directPlay, const std::string& a, bool offerwall,
                             const std::string& b) override {
        calls.push_back("makeVideoUnit " + a);
    }
    void tapjoySpendTapPoints(int amount) override { calls.push_back("spend " + std::to_string(amount)); }
    void showRewardedVideo(VideoNetwork network) override {
        calls.push_back("show " + std::to_string(static_cast<int>(network)));
    }
    Strings calls;
};

class HostVideoNetworksTest : public ads_test::VideoAdsTest {
  protected:
    void SetUp() override {
        VideoAdsTest::SetUp();
        AdsServices services = adsServices();
        services.host = nullptr;  // the host seam
        setAdsServices(services);
        HostBridge::setCurrent(&bridge);
        // Work posted by the natives is queued on the fixture's scheduler instead of running at
        // once, so the tests call frame() between a native and the check of its effect.
        main_thread::setPoster(
            [this](std::function<void()> work) { scheduler.performFunctionInMainThread(work); });
    }
    void TearDown() override {
        // These settings are process-wide and would leak into the next test. The poster captures
        // this fixture and the current bridge is its member, so both must be unhooked before the
        // fixture is destroyed.
        HostEvents::get() = HostEvents{};
        main_thread::setPoster(nullptr);
        HostBridge::setCurrent(nullptr);
        VideoAdsTest::TearDown();
    }
    RecordingBridge bridge;
};

}  // namespace

TEST_F(HostVideoNetworksTest, AUnityVideoGoesThroughTheHostAndRewardsOnItsFinishNative) {
    _adsManager* ads = _adsManager::sharedManager();
    // The first query finds no video, but by the time it returns the connect call has gone through
    // the bridge.
    EXPECT_FALSE(ads->isAvaivableShowVideo(0));
    EXPECT_EQ(bridge.calls, Strings{"connectUnityAds 1234567"});
    host_natives::nativeVideoReady(VideoNetwork::UnityAds, true);
    frame();
    int rewards = 0;
    ASSERT_TRUE(ads->showVideoAds([&] { ++rewards; }));
    EXPECT_EQ(bridge.calls.back(), "show " + std::to_string(static_cast<int>(VideoNetwork::UnityAds)));
    host_natives::nativeVideoFinish(VideoNetwork::UnityAds, false);
    frame();
    EXPECT_EQ(rewards, 1);
}

TEST_F(HostVideoNetworksTest, TapjoyNativesReachItsManager) {
    // With Tapjoy as the sole priority, the list compared at the end must hold no calls for other
    // networks.
    VideoAdsManager::getInstance()->setAdsPriority({VideoAdsManager::TAPJOY});
    VideoAdsManager::AdsType out;
    EXPECT_FALSE(VideoAdsManager::getInstance()->isAvaivableShowVideo(out));
    host_natives::nativeTapjoyConnectFinished(true);
    host_natives::nativeTapjoyReward(3);
    frame();
    // The finished connect leads to the video unit request, and the reward of 3 is spent as 3
    // points.
    EXPECT_EQ(bridge.calls, (Strings{"connectTapjoy tj-key", "makeVideoUnit video_unit_hint", "spend 3"}));
}

TEST_F(HostVideoNetworksTest, AHostWithoutVideoNeverHasOne) {
    HostBridge::setCurrent(nullptr);
    _adsManager* ads = _adsManager::sharedManager();
    // Twenty polls move the clock from 1000 to 1190, so elapsed time alone must not make a video
    // appear.
    for (int t = 0; t < 200; t += 10) {
        now = 1000.0 + t;
        EXPECT_FALSE(ads->isAvaivableShowVideo(0));
    }
    EXPECT_FALSE(ads->showVideoAds(nullptr));
}
