// Tapjoy's direct-play rewarded video and its offer-wall points, over the
// host's Tapjoy class. The game keeps no Tapjoy currency: points rewarded are
// spent at once. Natives post their work to the main thread.
#pragma once

#include <functional>
#include <string>

#include "CommonSrc3/_common/util/Singleton.h"

class Tapjoy11Manager : public Singleton<Tapjoy11Manager> {
  public:
    static constexpr const char* kDirectPlayPlacement = "video_unit_hint";
    static constexpr const char* kOfferwallPlacement = "offerwall_item_coin";

    void setPlacementNames(std::string directPlay, std::string offerwall);
    // Clears the connected flag; done(ok) runs once when the host answers.
    void connect(const std::string& sdkKey, const std::string& extra, std::function<void(bool)> done);
    bool isConnected() const { return connected; }
    void makeVideoUnit(bool directPlay, bool offerwall);
    bool isDirectPlayAvailable();
    // closed(seconds on screen) runs once when the host reports the close.
    void showDirectPlayVideo(std::function<void(double)> closed);
    void setReadyCallback(std::function<void(bool)> callback) { readyCallback = std::move(callback); }
    // points(ok, currency name, amount) runs once, on the next currency report.
    void setPointsCallback(std::function<void(bool, std::string, int)> callback) {
        pointsCallback = std::move(callback);
    }

    void getTapPoints();
    void spendTapPoints(int amount);
    void awardTapPoints(int amount);
    void getTapPointsEarn();

    // The host's natives, from any thread: each posts its handler below.
    void nativeConnectFinished(bool ok);
    void nativeCurrency(bool ok, std::string name, int amount);
    void nativeReward(int amount);
    void nativeDirectPlayClosed();
    void nativeOfferwallFinished(bool ok);
    void nativeOfferwallClosed();
    // The handlers, on the main thread.
    void onConnectFinished(bool ok);
    void onCurrency(bool ok, const std::string& name, int amount);
    void onReward(int amount);
    void onDirectPlayClosed();
    void onOfferwallFinished(bool ok);
    void onOfferwallClosed();

    bool isOfferwallOpen() const { return offerwallOpen; }
    void reset();

  private:
    bool connected = false;
    bool offerwallOpen = false;
    std::function<void(bool)> connectCallback;                   // one-shot
    std::function<void(bool, std::string, int)> pointsCallback;  // one-shot
    std::function<void(double)> closeCallback;                   // one-shot
    std::function<void(bool)> readyCallback;
    std::string directPlayName = kDirectPlayPlacement;
    std::string offerwallName = kOfferwallPlacement;
    double videoStartTime = 0.0;
};
