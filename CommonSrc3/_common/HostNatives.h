// The entry points the host calls, from any of its threads. Each one posts
// its work to the main thread (the scheduler's queue run at the next frame),
// except nativeApkExpansionFilePath, which the host calls before the game
// reads the field. The managers that answer the host's reports install their
// handlers in HostEvents; a report that finds no handler is dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CommonSrc3/_common/HostBridge.h"

struct HostEvents {
    // Rewarded video (Unity Ads and Chartboost).
    std::function<void(VideoNetwork, bool)> videoReady;
    std::function<void(VideoNetwork, bool)> videoComplete;
    std::function<void(VideoNetwork, bool)> videoFinish;
    // Tapjoy.
    std::function<void(bool)> tapjoyConnectFinished;
    std::function<void(bool, const std::string&, int)> tapjoyCurrency;
    std::function<void(int)> tapjoyReward;
    std::function<void()> tapjoyDirectPlayClosed;
    std::function<void(bool)> tapjoyOfferWallFinished;
    std::function<void()> tapjoyOfferWallClosed;
    // Facebook. Login success carries the five strings of the login; they
    // are stored and answered together on the main thread, so the game never
    // sees half a login.
    std::function<void(const std::vector<std::string>&)> fbLoginSuccess;
    std::function<void()> fbLoginFail;
    std::function<void(const std::string& result, const std::string& requestId)> fbRequestComplete;

    // A progress file the player gave the game (picked, found or dropped on
    // the window): its whole text, or `readable` false when it could not be
    // read.
    std::function<void(bool readable, const std::string& text)> progressFileArrived;

    // The process-wide set the natives dispatch to; main thread only.
    static HostEvents& get();
};

namespace host_natives {

void nativeSetExternalPath(std::string path);
void nativeApkExpansionFilePath(std::string path);
void nativeChangedNetworkState();
void nativePerformDeviceOrientation(bool portrait);
// A message to show the player; its OK tells the host through
// HostBridge::hostMessageConfirmed(actionId).
void nativeShowHostMessage(std::string message, int actionId);
// A phone call is coming in.
void nativeTelCalling();
// The text of a progress file the player gave (HostEvents::progressFileArrived).
void nativeProgressFileArrived(bool readable, std::string text);

void nativeVideoReady(VideoNetwork network, bool ready);
void nativeVideoComplete(VideoNetwork network, bool completed);
void nativeVideoFinish(VideoNetwork network, bool finished);
void nativeTapjoyConnectFinished(bool ok);
void nativeTapjoyCurrency(bool ok, std::string name, int amount);
void nativeTapjoyReward(int amount);
void nativeTapjoyDirectPlayClosed();
void nativeTapjoyOfferWallFinished(bool ok);
void nativeTapjoyOfferWallClosed();

void nativeFbLoginSuccess(std::string a, std::string token, std::string userId, std::string userName,
                          std::string e);
void nativeFbLoginFail();
void nativeFbRequestComplete(std::string result, std::string requestId);

}  // namespace host_natives
