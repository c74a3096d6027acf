/*
 * Drives the video ads layers from the first availability check to the reward. A check looks at
 * the network at the front of the queue, connects it on first contact and lets it give way after a
 * minute without a video. Reports from a network arrive through its native methods and take effect
 * at the next frame, so the tests call frame() between a report and its result. Showing a video
 * pauses the music, and closing it resumes the music and gives the reward.
 */
#include <gtest/gtest.h>

#include "CommonSrc3/_common/AdsManager.h"
#include "CommonSrc3/_common/VideoAdsManager.h"
#include "tests/common/VideoAdsFakes.h"

using ads_test::VideoAdsTest;
using Strings = std::vector<std::string>;

TEST_F(VideoAdsTest, TheFrontNetworkYieldsAfterAMinuteWithNothingToShow) {
    VideoAdsManager* video = VideoAdsManager::getInstance();
    // Starts as a real network, so reading NONE below shows that the call sets the value even when
    // it fails.
    VideoAdsManager::AdsType out = VideoAdsManager::TAPJOY;
    // Unity Ads is first and never ready; checks come once a second.
    for (int t = 0; t <= 61; ++t) {
        // The last check is 61 seconds after the first. At 60 seconds Unity Ads still keeps its
        // place, because otherwise the check at 61 would already have contacted Chartboost.
        now = 1000.0 + t;
        EXPECT_FALSE(video->isAvaivableShowVideo(out)) << t;
        EXPECT_EQ(out, VideoAdsManager::NONE);
    }
    EXPECT_EQ(host.calls, Strings{"connectUnityAds 1234567 ''"}) << "connected once, on the first check";
    // The check that moves Unity Ads away from the front does not connect its successor. That
    // happens at the following check.
    ASSERT_EQ(video->queue().front().network, VideoAdsManager::CHARTBOOST);

    now = 1062.0;
    EXPECT_FALSE(video->isAvaivableShowVideo(out));
    EXPECT_EQ(host.calls.back(), "connectChartBoost cb-app cb-sig");
    ChartboostManager::getInstance()->nativeReady(true);
    now = 1063.0;
    EXPECT_FALSE(video->isAvaivableShowVideo(out)) << "the report is not on the main thread yet";
    frame();
    EXPECT_TRUE(video->isAvaivableShowVideo(out));
    EXPECT_EQ(out, VideoAdsManager::CHARTBOOST);
}

TEST_F(VideoAdsTest, NoVideoReadyShowsNothingAndGivesNoReward) {
    int rewards = 0;
    EXPECT_FALSE(_adsManager::sharedManager()->showVideoAds([&] { ++rewards; }));
    frame();
    EXPECT_EQ(rewards, 0);
    // The music is not paused for a video that never starts.
    EXPECT_TRUE(music.empty());
    EXPECT_FALSE(_adsManager::sharedManager()->isVideoShowing());
}

TEST_F(VideoAdsTest, AUnityVideoClosedBeforeItsEndStillRewards) {
    _adsManager* ads = _adsManager::sharedManager();
    // This first check fails but contacts Unity Ads, after which the test can report a video as
    // ready.
    EXPECT_FALSE(ads->isAvaivableShowVideo(0));
    UnityAdsManager::getInstance()->nativeReady(true);
    frame();
    ASSERT_TRUE(ads->isAvaivableShowVideo(0));

    int rewards = 0;
    ASSERT_TRUE(ads->showVideoAds([&] { ++rewards; }));
    EXPECT_EQ(host.calls.back(), "showUnityAds");
    EXPECT_TRUE(ads->isVideoShowing());
    EXPECT_EQ(music, Strings{"pause"});

    now = 1030.0;
    // False says that the video was not watched to its end. The reward is given all the same, but
    // only once the report has reached the main thread.
    UnityAdsManager::getInstance()->nativeFinish(false);
    EXPECT_EQ(rewards, 0);
    frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(music, (Strings{"pause", "resume"}));
    EXPECT_FALSE(ads->isVideoShowing());
    // Showing a video uses it up, so the network has to report the next one before it counts as
    // ready again.
    EXPECT_FALSE(UnityAdsManager::getInstance()->isRewardedVideoDidLoad());
    // The next video waits for the network to load one; a minimum interval
    // counts from the close.
    EXPECT_FALSE(ads->isAvaivableShowVideo(0));
    UnityAdsManager::getInstance()->nativeReady(true);
    frame();
    // The video closed at 1030, so 20 seconds have passed. An interval of 60 is still running,
    // while one of exactly 20 is already met.
    now = 1050.0;
    EXPECT_FALSE(ads->isAvaivableShowVideo(60));
    EXPECT_TRUE(ads->isAvaivableShowVideo(20));
}

TEST_F(VideoAdsTest, TapjoyConnectsWithItsDirectPlayUnitAndRewardsOnClose) {
    // With Tapjoy alone in the queue it is at the front at once, and no other network has to give
    // way first.
    VideoAdsManager::getInstance()->setAdsPriority({VideoAdsManager::TAPJOY});
    _adsManager* ads = _adsManager::sharedManager();
    EXPECT_FALSE(ads->isAvaivableShowVideo(0));
    EXPECT_EQ(host.calls, Strings{"connectTapjoy tj-key ''"});
    Tapjoy11Manager::getInstance()->nativeConnectFinished(true);
    frame();
    EXPECT_TRUE(Tapjoy11Manager::getInstance()->isConnected());
    // A successful connection leads straight to creating the unit, with direct play on (1) and the
    // offer wall off (0).
    EXPECT_EQ(host.calls.back(), "makeVideoUnit 1 video_unit_hint 0 offerwall_item_coin");

    host.tapjoyReady = true;
    int rewards = 0;
    ASSERT_TRUE(ads->showVideoAds([&] { ++rewards; }));
    EXPECT_EQ(host.calls.back(), "showDirectPlay");
    // Closing carries no word on whether the video was completed, so the close alone brings the
    // reward.
    Tapjoy11Manager::getInstance()->nativeDirectPlayClosed();
    frame();
    EXPECT_EQ(rewards, 1);
    // Points the offer wall rewards are spent at once.
    Tapjoy11Manager::getInstance()->nativeReward(5);
    frame();
    EXPECT_EQ(host.calls.back(), "spend 5");
}

TEST_F(VideoAdsTest, NetworksWithoutKeysAreNeverContacted) {
    // Works on a copy of the installed services and installs it again, which keeps the fixture's
    // host, clock and scheduler.
    AdsServices services = adsServices();
    services.keys = {};
    setAdsServices(services);
    VideoAdsManager* video = VideoAdsManager::getInstance();
    VideoAdsManager::AdsType out;
    // The checks cover 190 seconds, well past the minute after which a front network gives way, so
    // staying silent is tested over more than a first check.
    for (int t = 0; t < 200; t += 10) {
        now = 1000.0 + t;
        EXPECT_FALSE(video->isAvaivableShowVideo(out));
    }
    EXPECT_TRUE(host.calls.empty());
    // Asking a network directly is refused as well, so the missing key is not only noticed by the
    // queue.
    EXPECT_FALSE(UnityAdsManager::getInstance()->showRewardedVideo(nullptr));
}

TEST_F(VideoAdsTest, WithoutAHostNoVideoIsEverReady) {
    AdsServices services = adsServices();
    services.host = nullptr;
    setAdsServices(services);
    _adsManager* ads = _adsManager::sharedManager();
    for (int t = 0; t < 200; t += 10) {
        // Time moves on far enough to show that waiting does not make a video available when there
        // is no host.
        now = 1000.0 + t;
        EXPECT_FALSE(ads->isAvaivableShowVideo(0));
    }
    EXPECT_FALSE(ads->showVideoAds([] { FAIL() << "no reward without a video"; }));
}

TEST_F(VideoAdsTest, ConnectingWithoutANetworkRetriesEveryThirtySeconds) {
    online = false;
    _adsManager* ads = _adsManager::sharedManager();
    ads->connectVideoAds();
    // A second call while the retry is pending must leave the retry in place.
    ads->connectVideoAds();
    EXPECT_TRUE(scheduler.isScheduled(_adsManager::kRetryKey, ads));
    // One second short of the interval, so the retry has not run yet and stays scheduled.
    scheduler.update(29.0f);
    EXPECT_TRUE(scheduler.isScheduled(_adsManager::kRetryKey, ads));
    online = true;
    // This brings the total to 31 seconds. The retry runs, finds the network back and removes
    // itself, with the empty frame after it giving posted work a chance to run.
    scheduler.update(2.0f);
    scheduler.update(0.0f);
    EXPECT_FALSE(scheduler.isScheduled(_adsManager::kRetryKey, ads));
    EXPECT_TRUE(host.calls.empty()) << "networks are contacted lazily";
}

TEST_F(VideoAdsTest, RetiredNetworksAreNeverQueued) {
    VideoAdsManager* video = VideoAdsManager::getInstance();
    video->setAdsPriority(
        {VideoAdsManager::ADCOLONY, VideoAdsManager::CHARTBOOST, VideoAdsManager::ADCOLONY_V4VC});
    // Three networks were passed in and the two AdColony entries were dropped, so later checks
    // never spend time on them.
    ASSERT_EQ(video->queue().size(), 1u);
    EXPECT_EQ(video->queue().front().network, VideoAdsManager::CHARTBOOST);
    EXPECT_FALSE(video->showVideo(VideoAdsManager::ADCOLONY, nullptr, nullptr));
}

TEST(VideoAdsNames, EachNetworkHasItsName) {
    EXPECT_EQ(VideoAdsManager::getAdsName(VideoAdsManager::TAPJOY), "TapJoy");
    EXPECT_EQ(VideoAdsManager::getAdsName(VideoAdsManager::ADCOLONY), "Adcolony");
    // Both AdColony values share one name, so a name cannot be turned back into a single value.
    EXPECT_EQ(VideoAdsManager::getAdsName(VideoAdsManager::ADCOLONY_V4VC), "Adcolony");
    EXPECT_EQ(VideoAdsManager::getAdsName(VideoAdsManager::CHARTBOOST), "ChartBoost");
    EXPECT_EQ(VideoAdsManager::getAdsName(VideoAdsManager::UNITYADS), "UnityAds");
    EXPECT_EQ(VideoAdsManager::getAdsName(VideoAdsManager::NONE), "");
}

TEST(AdsBanner, TheBannerAreaIsEmpty) {
    EXPECT_EQ(AdsManager::getInstance()->getAdsHeight(), 0);
}

TEST(AdsBuildSettings, TheDefaultBuildHasNoNetworkKeys) {
    const VideoNetworkKeys keys = AdsServices::buildVideoNetworkKeys();
    EXPECT_EQ(keys.unityGameId, "");
    EXPECT_EQ(keys.chartboostAppId, "");
    EXPECT_EQ(keys.tapjoySdkKey, "");
}

TEST_F(VideoAdsTest, TheVideoLayersCallbacksHearEachNetwork) {
    VideoAdsManager* video = VideoAdsManager::getInstance();
    Strings heard;
    video->connect(
        [&](VideoAdsManager::AdsType t, bool ok) {
            heard.push_back("connected " + std::to_string(t) + " " + std::to_string(ok));
        },
        [&](VideoAdsManager::AdsType t, bool ok) {
            heard.push_back("ready " + std::to_string(t) + " " + std::to_string(ok));
        },
        [&](VideoAdsManager::AdsType t, int n) {
            heard.push_back("completed " + std::to_string(t) + " " + std::to_string(n));
        });
    VideoAdsManager::AdsType out;
    // This check makes the first contact with Unity Ads, whose reports are then passed on to the
    // callbacks.
    video->isAvaivableShowVideo(out);
    UnityAdsManager::getInstance()->nativeReady(true);
    UnityAdsManager::getInstance()->nativeComplete(true);
    frame();
    // The number 4 is the value of UNITYADS. No separate connection report is sent here, yet
    // "connected" is heard, and it comes before "ready". All three arrive in one frame in the
    // order shown.
    EXPECT_EQ(heard, (Strings{"connected 4 1", "ready 4 1", "completed 4 1"}));
}

TEST_F(VideoAdsTest, ChartboostNeedsBothItsStrings) {
    AdsServices services = adsServices();
    services.keys.chartboostSignature = "";
    setAdsServices(services);
    VideoAdsManager* video = VideoAdsManager::getInstance();
    // Chartboost is the only network in the queue, so an empty call list can only mean that it was
    // held back for its missing signature.
    video->setAdsPriority({VideoAdsManager::CHARTBOOST});
    VideoAdsManager::AdsType out;
    EXPECT_FALSE(video->isAvaivableShowVideo(out));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(ChartboostManager::getInstance()->showRewardedVideo(nullptr));
}
