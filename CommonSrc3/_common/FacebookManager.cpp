/*
 * Runs Facebook logins and game requests that the host answers through events. login() and
 * sendGameRequest() store their callback, let listen() point the events at this object, and only
 * then call the host, so an answer finds its handler in place. A login answer runs its callback
 * directly; a request answer posts it to the main thread.
 */
#include "CommonSrc3/_common/FacebookManager.h"

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/HostNatives.h"
#include "CommonSrc3/_common/MainThread.h"
#include "CommonSrc3/_common/SoundManager.h"

namespace {
constexpr const char* kLoginKey = "fb_login_succ";
constexpr int kFacebook = 0;
}  // namespace

void FacebookManager::listen() {
    HostEvents& events = HostEvents::get();
    // The handlers hold a bare this, so the manager must outlive their use.
    events.fbLoginSuccess = [this](const std::vector<std::string>& reported) { onLoginSuccess(reported); };
    events.fbLoginFail = [this] { onLoginFail(); };
    events.fbRequestComplete = [this](const std::string& result, const std::string&) {
        OnRequestComplete(result == "T");
    };
}

void FacebookManager::firstAutoLogin(std::function<void(bool)> done) {
    const bool recorded = services_.readFlag && services_.readFlag(kLoginKey, false);
    if (recorded) {
        login(std::move(done));
    } else if (done) {
        done(false);
    }
}

void FacebookManager::login(std::function<void(bool)> done) {
    loginCallback = std::move(done);
    listen();
    HostBridge::current()->fbLogin();
}

void FacebookManager::requestPublishPermissions(std::function<void(bool)> done) {
    HostBridge::current()->fbRequestWritePermissions();
    if (done) {
        main_thread::post([done = std::move(done)] { done(true); });
    }
}

void FacebookManager::sendGameRequest(TFB_REQ_TYPE type, const snsFriendData& friendData,
                                      const std::string& message, const std::string& data,
                                      std::function<void(bool)> done) {
    // Only a success flag reaches OnRequestComplete(), so friend and type are kept here for its
    // log entry.
    requestFriend = friendData;
    requestType = type;
    requestCallback = std::move(done);
    listen();
    HostBridge::current()->fbSendRequest(message, friendData.id, data);
}

void FacebookManager::onLoginSuccess(const std::vector<std::string>& reported) {
    for (std::size_t i = 0; i < 5; ++i) {
        // Places the host did not report are emptied, so nothing of an earlier login stays: three
        // reported values fill 0 to 2 and clear 3 and 4.
        values[i] = i < reported.size() ? reported[i] : std::string();
    }
    if (services_.storeFlag) {
        services_.storeFlag(kLoginKey, true);
    }
    if (auto done = std::move(loginCallback)) {
        // Cleared before the call, so a callback that starts another login keeps its new
        // loginCallback.
        loginCallback = nullptr;
        done(true);
    }
}

// The stored flag is left alone, so firstAutoLogin() still finds an earlier login recorded.
void FacebookManager::onLoginFail() {
    if (auto done = std::move(loginCallback)) {
        loginCallback = nullptr;
        done(false);
    }
}

void FacebookManager::OnRequestComplete(bool success) {
    // Without a pending callback the answer is dropped, along with its sound and log entry.
    if (!requestCallback) {
        return;
    }
    if (success) {
        SoundManager::getInstance()->playDefaultSend();
        snsDBManager::getInstance()->successRequest(kFacebook, requestFriend, requestType);
    }
    main_thread::post([done = std::move(requestCallback), success] { done(success); });
    requestCallback = nullptr;
}
