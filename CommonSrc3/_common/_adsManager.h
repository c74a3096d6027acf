// The game's entry points for rewarded video: connect once at start, ask
// whether a video can be shown, show one with the reward to give when it is
// closed. The music pauses while a video is on screen. Main thread only.
#pragma once

#include <functional>

#include "CommonSrc3/_common/VideoAdsManager.h"
#include "engine/platform/Ref.h"

class _adsManager : public qz::Ref {
  public:
    static constexpr float kRetrySeconds = 30.0f;
    static constexpr const char* kRetryKey = "_adsManager.connectVideoAds";

    _adsManager() = default;
    ~_adsManager() override;

    // The one instance the application keeps.
    static _adsManager* sharedManager();

    // Without a network, tries again every 30 seconds until one is there.
    void connectVideoAds();
    // False when fewer than minimumInterval seconds passed since the last
    // video; otherwise whether the front network has a video ready.
    bool isAvaivableShowVideo(float minimumInterval);
    // False when no video can be shown (nothing happens then). Otherwise the
    // video starts and reward runs once the network reports it closed.
    bool showVideoAds(std::function<void()> reward);

    bool isVideoShowing() const { return videoShowing; }
    // The state of a fresh process, for tests.
    void reset();

  private:
    VideoAdsManager::AdsType videoNetwork = VideoAdsManager::NONE;
    bool videoShowing = false;
    double lastVideoTime = 0.0;
};
