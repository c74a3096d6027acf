/*
 * Carries calls made on the host's threads over to the main thread. State changes are posted as
 * lambdas that call PathManager or PlatformManager; reports go through postEvent, which takes a
 * small selector lambda naming the HostEvents slot to call. Arguments travel by value inside the
 * posted closure, so nothing refers to the caller's stack once a native has returned.
 */
#include "CommonSrc3/_common/HostNatives.h"

#include <utility>

#include "CommonSrc3/_common/MainThread.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/paths/PathManager.h"

HostEvents& HostEvents::get() {
    static HostEvents events;
    return events;
}

namespace host_natives {

namespace {

// Runs the handler chosen by `pick` on the main thread, if one is installed
// by then.
template <typename Pick, typename... Args>
void postEvent(Pick pick, Args... args) {
    // The closure is not mutable, so the handler gets the captured copies as const values; this is
    // why the string and vector slots take const references.
    main_thread::post([pick, args...] {
        auto& handler = pick(HostEvents::get());
        if (handler) {
            handler(args...);
        }
    });
}

}  // namespace

void nativeSetExternalPath(std::string path) {
    // getInstance() is called inside the closure, so this native does not touch PathManager on the
    // host's thread.
    main_thread::post([path = std::move(path)] { PathManager::getInstance()->setSDCardPath(path); });
}

void nativeApkExpansionFilePath(std::string path) {
    // Called directly, so the path has been handed over by the time this returns rather than a
    // frame later.
    PlatformManager::getInstance()->setExpansionFilePath(std::move(path));
}

void nativeChangedNetworkState() {
    main_thread::post([] { PlatformManager::getInstance()->runNetworkChangedCallback(); });
}

void nativePerformDeviceOrientation(bool portrait) {
    main_thread::post([portrait] { PlatformManager::getInstance()->performDeviceOrientation(portrait); });
}

void nativeShowHostMessage(std::string message, int actionId) {
    main_thread::post([message = std::move(message), actionId] {
        // The OK can come long after this closure is gone, so the callback holds its own copy of
        // actionId and looks up the bridge only when it answers.
        PlatformManager::getInstance()->showHostMessage(
            message, [actionId] { HostBridge::current()->hostMessageConfirmed(actionId); });
    });
}

void nativeTelCalling() {
    main_thread::post([] { PlatformManager::getInstance()->runTelCallingEvent(); });
}

void nativeProgressFileArrived(bool readable, std::string text) {
    postEvent(
        [](HostEvents & e) -> auto& { return e.progressFileArrived; }, readable, std::move(text));
}

void nativeVideoReady(VideoNetwork network, bool ready) {
    // One slot serves all the video networks; the handler tells them apart by its first argument.
    postEvent(
        [](HostEvents & e) -> auto& { return e.videoReady; }, network, ready);
}

void nativeVideoComplete(VideoNetwork network, bool completed) {
    postEvent(
        [](HostEvents & e) -> auto& { return e.videoComplete; }, network, completed);
}

void nativeVideoFinish(VideoNetwork network, bool finished) {
    postEvent(
        [](HostEvents & e) -> auto& { return e.videoFinish; }, network, finished);
}

void nativeTapjoyConnectFinished(bool ok) {
    postEvent(
        [](HostEvents & e) -> auto& { return e.tapjoyConnectFinished; }, ok);
}

void nativeTapjoyCurrency(bool ok, std::string name, int amount) {
    // The order must match the slot's signature: bool and int convert into each other silently, so
    // swapping ok and amount would still compile.
    postEvent(
        [](HostEvents & e) -> auto& { return e.tapjoyCurrency; }, ok, std::move(name), amount);
}

void nativeTapjoyReward(int amount) {
    postEvent(
        [](HostEvents & e) -> auto& { return e.tapjoyReward; }, amount);
}

void nativeTapjoyDirectPlayClosed() {
    postEvent([](HostEvents & e) -> auto& { return e.tapjoyDirectPlayClosed; });
}

void nativeTapjoyOfferWallFinished(bool ok) {
    postEvent(
        [](HostEvents & e) -> auto& { return e.tapjoyOfferWallFinished; }, ok);
}

void nativeTapjoyOfferWallClosed() {
    postEvent([](HostEvents & e) -> auto& { return e.tapjoyOfferWallClosed; });
}

void nativeFbLoginSuccess(std::string a, std::string token, std::string userId, std::string userName,
                          std::string e) {
    // The order is what the login handler relies on: index 1 is the token, 2 the user id and 3 the
    // user name.
    std::vector<std::string> values{std::move(a), std::move(token), std::move(userId), std::move(userName),
                                    std::move(e)};
    postEvent(
        [](HostEvents & events) -> auto& { return events.fbLoginSuccess; }, std::move(values));
}

void nativeFbLoginFail() {
    postEvent([](HostEvents & e) -> auto& { return e.fbLoginFail; });
}

void nativeFbRequestComplete(std::string result, std::string requestId) {
    postEvent(
        [](HostEvents & e) -> auto& { return e.fbRequestComplete; }, std::move(result), std::move(requestId));
}

}  // namespace host_natives
