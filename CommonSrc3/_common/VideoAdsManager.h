// Chooses the rewarded-video network and dispatches to it. The networks are
// tried in a priority queue: the front one is connected on its first check,
// and when it has had nothing to show for a minute it moves to the back so
// the next gets its turn. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "CommonSrc3/_common/util/Singleton.h"

class VideoAdsManager : public Singleton<VideoAdsManager> {
  public:
    // 1 and 2 are kept for a network the game no longer carries: never
    // queued, never shown.
    enum AdsType { NONE = -1, TAPJOY = 0, ADCOLONY = 1, ADCOLONY_V4VC = 2, CHARTBOOST = 3, UNITYADS = 4 };

    struct AdsData {
        AdsType network;
        bool connected;
        int lastCheck;  // wall-clock seconds
    };

    // Seconds a front network may have nothing to show before it yields.
    static constexpr int kRotateSeconds = 60;

    VideoAdsManager();
    virtual ~VideoAdsManager() = default;

    static std::string getAdsName(AdsType type);

    void setAdsPriority(std::vector<AdsType> priority);
    // Stores the callbacks; no network is contacted here.
    void connect(std::function<void(AdsType, bool)> connected, std::function<void(AdsType, bool)> ready,
                 std::function<void(AdsType, int)> completed);
    bool isAvaivableShowVideo(AdsType& out);
    bool showVideo(AdsType type, std::function<void(AdsType)> finished,
                   std::function<void(AdsType, int)> closed);
    void setNextAdsPriority();

    const std::deque<AdsData>& queue() const { return adsQueue; }
    // The state of a fresh process, for tests.
    void reset();

  private:
    void connectNetwork(AdsType type);
    bool isNetworkReady(AdsType type);

    std::function<void(AdsType, bool)> connectedCallback;
    std::function<void(AdsType, bool)> readyCallback;
    std::function<void(AdsType, int)> completedCallback;
    std::function<void(AdsType)> finishedCallback;
    std::function<void(AdsType, int)> closedCallback;
    std::vector<AdsType> adsPriority;
    std::deque<AdsData> adsQueue;
};
