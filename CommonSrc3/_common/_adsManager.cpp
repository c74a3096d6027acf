/*
 * Drives rewarded video through VideoAdsManager. connectVideoAds either connects or leaves a
 * repeating timer that calls it again, and that timer is removed once a network is seen.
 * showVideoAds pauses the music and hands over a closing callback that stamps lastVideoTime,
 * resumes the music and pays the reward; isAvaivableShowVideo measures its interval from that
 * stamp. Network checks and music go through the adsServices hooks where these are set, else
 * through the game's own managers.
 */
#include "CommonSrc3/_common/_adsManager.h"

#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/SoundManager.h"
#include "CommonSrc3/_common/VideoNetworkHost.h"
#include "engine/Scheduler.h"

namespace {

bool networkAvailable() {
    const AdsServices& services = adsServices();
    return services.networkAvailable ? services.networkAvailable()
                                     : PlatformManager::getInstance()->isNetworkAvailable();
}

void pauseMusic() {
    if (adsServices().pauseMusic) {
        adsServices().pauseMusic();
    } else {
        SoundManager::getInstance()->pauseBgm();
    }
}

void resumeMusic() {
    if (adsServices().resumeMusic) {
        adsServices().resumeMusic();
    } else {
        SoundManager::getInstance()->resumeBgm();
    }
}

}  // namespace

_adsManager::~_adsManager() {
    // The timer's lambda holds a raw this, so it must not outlive the object.
    adsScheduler()->unschedule(kRetryKey, this);
}

_adsManager* _adsManager::sharedManager() {
    static _adsManager* instance = new _adsManager();
    return instance;
}

void _adsManager::connectVideoAds() {
    qz::Scheduler* scheduler = adsScheduler();
    if (networkAvailable()) {
        if (scheduler->isScheduled(kRetryKey, this)) {
            scheduler->unschedule(kRetryKey, this);
        }
        // The networks themselves are contacted by the first availability check.
        VideoAdsManager::getInstance()->connect([](VideoAdsManager::AdsType, bool) {},
                                                [](VideoAdsManager::AdsType, bool) {},
                                                [](VideoAdsManager::AdsType, int) {});
        return;
    }
    // A retry arrives here with its timer still scheduled; the check keeps that one running
    // instead of adding another.
    if (!scheduler->isScheduled(kRetryKey, this)) {
        scheduler->schedule([this](float) { connectVideoAds(); }, this, kRetrySeconds, qz::kRepeatForever,
                            kRetrySeconds, false, kRetryKey);
    }
}

bool _adsManager::isAvaivableShowVideo(float minimumInterval) {
    // With a minimum of 60 and a video closed at 1000, a call at 1045 is refused (45 < 60) and one
    // at 1060 goes on to the network check.
    if (adsNow() - lastVideoTime < minimumInterval) {
        return false;
    }
    return VideoAdsManager::getInstance()->isAvaivableShowVideo(videoNetwork);
}

bool _adsManager::showVideoAds(std::function<void()> reward) {
    VideoAdsManager* video = VideoAdsManager::getInstance();
    if (!video->isAvaivableShowVideo(videoNetwork)) {
        return false;
    }
    const bool shown = video->showVideo(
        videoNetwork,
        [this, reward = std::move(reward)](VideoAdsManager::AdsType) {
            lastVideoTime = adsNow();
            videoShowing = false;
            resumeMusic();
            if (reward) {
                reward();
            }
        },
        nullptr);
    videoShowing = shown;
    if (shown) {
        pauseMusic();
    }
    return shown;
}

void _adsManager::reset() {
    adsScheduler()->unschedule(kRetryKey, this);
    videoNetwork = VideoAdsManager::NONE;
    videoShowing = false;
    lastVideoTime = 0.0;
}
