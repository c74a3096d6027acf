// Achievements and leaderboards of the game services. Everything here is best
// effort: without a sign-in, reports are dropped and the game goes on.
//
// Reports are queued and sent by one-shot flush timers on the main-loop
// scheduler, so the twenty updates of a level-clear popup share one flush.
// The services may report sign-in from any thread; what reaches the game's
// callbacks is posted to the main thread.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "CommonSrc3/_common/GameServices.h"
#include "CommonSrc3/_common/util/Singleton.h"
#include "engine/platform/Ref.h"

namespace qz {
class Scheduler;
class UserDefault;
}  // namespace qz

struct ACM_INFO {
    std::string id;
    int current = 0;
    int goal = 0;
};

struct SCORE_INFO {
    std::string id;
    long long score = 0;
};

// Reports waiting for the next flush, oldest first. Main thread only.
extern std::list<ACM_INFO> _gAcmListForAndroid;
extern std::list<SCORE_INFO> _gScoreListForAndroid;

class GameCenterManager : public qz::Ref, public Singleton<GameCenterManager> {
  public:
    // The user-default key that records the one automatic sign-in screen.
    static constexpr const char* kLoginTryKey = "gamecenter.login_try";

    // Everything the manager reaches outside itself. Empty members take the
    // running engine's (its scheduler, its settings store, the director's
    // pause) and the desktop's local game service.
    struct Services {
        GameServices::Factory factory;  // gets the activity in its config
        qz::Scheduler* scheduler = nullptr;
        qz::UserDefault* settings = nullptr;
        std::function<bool()> isPaused;
        std::function<void()> resume;
    };

    GameCenterManager();
    ~GameCenterManager() override;

    // Before the first init. Tests call it again after reset().
    void setServices(Services services);
    // Drops the game services, callbacks and queues: a fresh manager for the
    // next test.
    void reset();

    // Stores the callbacks and builds the services once; a later call only
    // replaces the callbacks.
    void init(bool snapshots, std::function<void(std::string)> onLogin, std::function<void()> onFail);
    // False when the services exist already.
    bool connectGameCenterFirst(bool snapshots);
    bool isGameCenterLogin() const;
    bool isGameCenterAvailable() const { return true; }
    // Whether a report is worth queueing only with a network: true unless
    // the services built keep their reports on the machine.
    bool reportsNeedNetwork() const { return services_ == nullptr || services_->needsNetwork(); }
    // Queues the update; true when the report completes the achievement.
    bool sendAchievement(ACM_INFO& info);
    void uploadScore(SCORE_INFO& info, const std::map<std::string, std::string>& extra = {},
                     bool flag = false);

    // The services' screens. Signed out, the request waits for the sign-in
    // screen's outcome; a newer request replaces a waiting one.
    void showGameCenterLeaderboard(std::string id);
    void showGameCenterAchievement();

    // The host's activity hooks ("nativeGpgsOnActivityCreated" and the seven
    // others): Created keeps the activity for the services to be built with;
    // every event goes on to the services once they exist.
    void onActivityEvent(GameServices::ActivityEvent event, void* activity);
    void* getActivity() const { return activity_; }

    const std::string& getPlayerName() const { return playerName; }
    // The services built by init, or null.
    GameServices* getGameServices() const { return services_.get(); }
    bool hasPendingAction() const { return static_cast<bool>(pendingAction); }

  private:
    void onAuthFinished(GameServices::AuthOperation operation, GameServices::AuthStatus status);
    void fetchPlayer();
    void loginFail();
    void receiveGamecenterName(const std::string& name);
    void requestScreen(std::function<void()> request);
    void scheduleFlush(const char* key, void (GameCenterManager::*flush)());
    void flushAchievements();
    void flushScores();
    void resumeDirector();
    qz::Scheduler* scheduler() const;
    qz::UserDefault* settings() const;

    std::function<void(std::string)> loginCallback;
    std::function<void()> loginFailCallback;
    std::string playerName = "null";
    bool snapshot = false;
    Services env_;
    void* activity_ = nullptr;  // the host's, never owned
    std::unique_ptr<GameServices> services_;
    std::function<void()> pendingAction;
};
