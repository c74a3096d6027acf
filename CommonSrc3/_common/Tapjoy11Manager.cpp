/*
 * Forwards Tapjoy requests to the current host and turns its reports into one-shot callbacks. A
 * report enters through a native method, is posted to the main thread and ends in the matching
 * handler, which updates the state or runs the stored callback. Placement names are read when the
 * video unit is made, so new names must be set before that call.
 */
#include "CommonSrc3/_common/Tapjoy11Manager.h"

#include "CommonSrc3/_common/VideoNetworkHost.h"

void Tapjoy11Manager::setPlacementNames(std::string directPlay, std::string offerwall) {
    directPlayName = std::move(directPlay);
    offerwallName = std::move(offerwall);
}

void Tapjoy11Manager::connect(const std::string& sdkKey, const std::string& extra,
                              std::function<void(bool)> done) {
    // The flag and callback are set before the host is called, so an answer finds them in place. A
    // second connect before the answer replaces the first callback.
    connected = false;
    connectCallback = std::move(done);
    adsHost().connectTapjoy(sdkKey, extra);
}

void Tapjoy11Manager::makeVideoUnit(bool directPlay, bool offerwall) {
    offerwallOpen = offerwall;
    adsHost().makeVideoUnit(directPlay, directPlayName, offerwall, offerwallName);
}

bool Tapjoy11Manager::isDirectPlayAvailable() {
    return adsHost().isDirectPlayAvailable();
}

void Tapjoy11Manager::showDirectPlayVideo(std::function<void(double)> closed) {
    closeCallback = std::move(closed);
    // Timed from the request, so the seconds reported at close include any wait before the video
    // appears.
    videoStartTime = adsNow();
    adsHost().showDirectPlayVideo();
}

void Tapjoy11Manager::getTapPoints() {
    adsHost().getTapPoints();
}

void Tapjoy11Manager::spendTapPoints(int amount) {
    adsHost().spendTapPoints(amount);
}

void Tapjoy11Manager::awardTapPoints(int amount) {
    adsHost().awardTapPoints(amount);
}

void Tapjoy11Manager::getTapPointsEarn() {
    adsHost().getTapPointsEarn();
}

void Tapjoy11Manager::nativeConnectFinished(bool ok) {
    postToMainThread([this, ok] { onConnectFinished(ok); });
}

void Tapjoy11Manager::nativeCurrency(bool ok, std::string name, int amount) {
    postToMainThread([this, ok, name = std::move(name), amount] { onCurrency(ok, name, amount); });
}

void Tapjoy11Manager::nativeReward(int amount) {
    postToMainThread([this, amount] { onReward(amount); });
}

void Tapjoy11Manager::nativeDirectPlayClosed() {
    postToMainThread([this] { onDirectPlayClosed(); });
}

void Tapjoy11Manager::nativeOfferwallFinished(bool ok) {
    postToMainThread([this, ok] { onOfferwallFinished(ok); });
}

void Tapjoy11Manager::nativeOfferwallClosed() {
    postToMainThread([this] { onOfferwallClosed(); });
}

void Tapjoy11Manager::onConnectFinished(bool ok) {
    connected = ok;
    // Moved out and cleared before the call, so a callback that connects again keeps the new
    // callback it stores.
    std::function<void(bool)> callback = std::move(connectCallback);
    connectCallback = nullptr;
    if (callback) {
        callback(ok);
    }
}

void Tapjoy11Manager::onCurrency(bool ok, const std::string& name, int amount) {
    std::function<void(bool, std::string, int)> callback = std::move(pointsCallback);
    pointsCallback = nullptr;
    if (callback) {
        callback(ok, name, amount);
    }
}

void Tapjoy11Manager::onReward(int amount) {
    // The game keeps no Tapjoy currency.
    spendTapPoints(amount);
}

void Tapjoy11Manager::onDirectPlayClosed() {
    std::function<void(double)> callback = std::move(closeCallback);
    closeCallback = nullptr;
    if (callback) {
        // A request at 100.0 and a close handled at 130.5 report 30.5 seconds.
        callback(adsNow() - videoStartTime);
    }
}

void Tapjoy11Manager::onOfferwallFinished(bool ok) {
    if (!ok) {
        // A failed offer wall is handled as a closed one; success leaves the flag as makeVideoUnit
        // set it.
        onOfferwallClosed();
    }
}

void Tapjoy11Manager::onOfferwallClosed() {
    offerwallOpen = false;
}

void Tapjoy11Manager::reset() {
    connected = false;
    offerwallOpen = false;
    connectCallback = nullptr;
    pointsCallback = nullptr;
    closeCallback = nullptr;
    readyCallback = nullptr;
    directPlayName = kDirectPlayPlacement;
    offerwallName = kOfferwallPlacement;
    videoStartTime = 0.0;
}
