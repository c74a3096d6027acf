// The role the game services play for GameCenterManager: sign-in, the
// player's name, achievement steps, leaderboard scores and the services' own
// screens. A phone build puts the vendor's SDK behind it; the desktop has a
// local service (LocalGameServices); tests drive a fake.
#pragma once

#include <functional>
#include <memory>
#include <string>

class GameServices {
  public:
    enum class AuthOperation { SignIn, SignOut };
    enum class AuthStatus { Valid, NotAuthorized, ErrorTimeout, ErrorInternal, ErrorVersionUpdateRequired };

    struct Player {
        std::string id;
        std::string name;
    };

    // What the services are built with. Implementations may call
    // authFinished from any thread; the silent sign-in they start when built
    // reports through it, never before the builder has returned.
    struct Config {
        bool snapshots = false;
        void* activity = nullptr;  // the host activity last created, or null
        std::function<void(AuthOperation, AuthStatus)> authFinished;
    };
    using Factory = std::function<std::unique_ptr<GameServices>(Config)>;

    // The host activity's life, which a phone's services follow.
    enum class ActivityEvent {
        Created,
        Result,
        Started,
        Resumed,
        Paused,
        Stopped,
        Destroyed,
        SaveInstanceState
    };

    virtual ~GameServices() = default;

    // Forwarded unchanged from the host's activity hooks; `activity` is the
    // host's handle and may be null. Nothing to do on the desktop.
    virtual void onActivityEvent(ActivityEvent event, void* activity) {}

    // Whether reports reach the services only over a network. A service
    // that keeps them on the machine needs none.
    virtual bool needsNetwork() const { return true; }
    // The file a service keeps on the machine was replaced (an imported
    // progress file): it is opened again. Nothing to do for the others.
    virtual void reopenStore() {}

    virtual bool isAuthorized() const = 0;
    // The sign-in screen; its outcome reaches authFinished(SignIn, ...).
    virtual void startAuthorizationUI() = 0;

    virtual void unlockAchievement(const std::string& id) = 0;
    virtual void setStepsAtLeast(const std::string& id, int steps) = 0;
    virtual void showAllAchievementsUI() = 0;

    virtual void submitScore(const std::string& id, long long score) = 0;
    virtual void showLeaderboardUI(const std::string& id) = 0;
    virtual void showAllLeaderboardsUI() = 0;

    // done(true, player) or done(false, {}), from any thread.
    virtual void fetchSelf(std::function<void(bool, Player)> done) = 0;
};
