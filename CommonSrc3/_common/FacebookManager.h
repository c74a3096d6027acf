// The Facebook client of the social layer: login through the host's Facebook
// handler, the values it reports, and game requests with their log. The game
// uses only the automatic re-login at start-up, which contacts no one unless
// an earlier login was recorded ("fb_login_succ").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CommonSrc3/_common/snsDBManager.h"
#include "CommonSrc3/_common/util/Singleton.h"

class FacebookManager : public Singleton<FacebookManager> {
  public:
    // The settings store holding "fb_login_succ" lives above this layer; the
    // wiring at start hands in how to read and write it. Without it no login
    // is ever recorded.
    struct Services {
        std::function<bool(const char* key, bool fallback)> readFlag;
        std::function<void(const char* key, bool value)> storeFlag;
    };

    FacebookManager() = default;
    void setServices(Services services) { services_ = std::move(services); }

    // Logs in again when an earlier login was recorded; otherwise done(false)
    // at once.
    void firstAutoLogin(std::function<void(bool)> done);
    void login(std::function<void(bool)> done);
    // Asks the host for publishing rights; done(true) follows on the main
    // thread without waiting for the host.
    void requestPublishPermissions(std::function<void(bool)> done);
    void sendGameRequest(TFB_REQ_TYPE type, const snsFriendData& friendData, const std::string& message,
                         const std::string& data, std::function<void(bool)> done);

    bool IsLogin() const { return !values[1].empty(); }
    const std::string& getFBToken() const { return values[1]; }
    const std::string& getUserID() const { return values[2]; }
    const std::string& getUserName() const { return values[3]; }

    // The host's answers, on the main thread.
    void onLoginSuccess(const std::vector<std::string>& reported);
    void onLoginFail();
    void OnRequestComplete(bool success);

    std::vector<snsFriendData> friends, invitableFriends, scores;

  private:
    void listen();

    Services services_;
    std::string values[5];
    snsFriendData requestFriend;
    TFB_REQ_TYPE requestType = TFB_REQ_NONE;
    std::function<void(bool)> loginCallback;
    std::function<void(bool)> requestCallback;
};
