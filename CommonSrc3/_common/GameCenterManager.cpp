/*
 * Passes achievement and score reports to a GameServices object and turns its sign-in results into
 * the game's callbacks. init builds that object once; setServices has to come first for its
 * factory to be used. Reports go into two global queues that timers empty shortly after, and
 * whatever is queued while signed out is dropped at that point. Sign-in results enter through
 * onAuthFinished, which fetches the player's name, runs a waiting screen request or reports
 * failure.
 */
#include "CommonSrc3/_common/GameCenterManager.h"

#include "CommonSrc3/_common/desktop/LocalGameServices.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/platform/UserDefault.h"

std::list<ACM_INFO> _gAcmListForAndroid;
std::list<SCORE_INFO> _gScoreListForAndroid;

namespace {

constexpr const char* kAcmFlushKey = "GameCenterManager.flushAchievements";
constexpr const char* kScoreFlushKey = "GameCenterManager.flushScores";
constexpr float kFlushDelay = 0.01f;
// Goals above this are sent as a share of ten thousand steps, the most an
// incremental achievement may have.
constexpr int kMaxSteps = 10000;

}  // namespace

GameCenterManager::GameCenterManager() = default;

GameCenterManager::~GameCenterManager() = default;

void GameCenterManager::setServices(Services services) {
    env_ = std::move(services);
}

// The timers go first, because their lambdas hold this and would still fire on the emptied
// manager. What setServices handed in stays, so the next init uses the same factory.
void GameCenterManager::reset() {
    if (qz::Scheduler* timers = scheduler()) {
        timers->unschedule(kAcmFlushKey, this);
        timers->unschedule(kScoreFlushKey, this);
    }
    services_.reset();
    activity_ = nullptr;
    loginCallback = nullptr;
    loginFailCallback = nullptr;
    pendingAction = nullptr;
    playerName = "null";
    _gAcmListForAndroid.clear();
    _gScoreListForAndroid.clear();
}

qz::Scheduler* GameCenterManager::scheduler() const {
    return env_.scheduler != nullptr ? env_.scheduler : qz::Director::getInstance()->getScheduler();
}

qz::UserDefault* GameCenterManager::settings() const {
    return env_.settings != nullptr ? env_.settings : qz::UserDefault::getInstance();
}

void GameCenterManager::init(bool snapshots, std::function<void(std::string)> onLogin,
                             std::function<void()> onFail) {
    loginCallback = std::move(onLogin);
    loginFailCallback = std::move(onFail);
    snapshot = snapshots;
    connectGameCenterFirst(snapshots);
}

bool GameCenterManager::connectGameCenterFirst(bool snapshots) {
    if (services_) {
        return false;
    }
    GameServices::Config config;
    // The game never uses saved games; the flag is passed on as given.
    config.snapshots = snapshots;
    config.activity = activity_;
    config.authFinished = [this](GameServices::AuthOperation operation, GameServices::AuthStatus status) {
        onAuthFinished(operation, status);
    };
    const GameServices::Factory& factory = env_.factory ? env_.factory : createDesktopGameServices;
    services_ = factory(std::move(config));
    return true;
}

bool GameCenterManager::isGameCenterLogin() const {
    return services_ && services_->isAuthorized();
}

// Clamps and scales in place, so the caller's info changes too: with goal 10 and current 12,
// current becomes 10 and the result is true. An empty id queues nothing and returns false,
// whatever the progress.
bool GameCenterManager::sendAchievement(ACM_INFO& info) {
    if (info.id.empty()) {
        return false;
    }
    bool completed = false;
    if (info.current >= info.goal) {
        info.current = info.goal;
        completed = true;
    }
    if (info.goal > kMaxSteps) {
        // The long long product keeps large counts from overflowing int: 300000 of 400000 gives
        // 3000000000 / 400000 = 7500. Division rounds down, so 49999 of 50000 gives 9999, and only
        // a reached goal gives 10000.
        info.current = static_cast<int>(static_cast<long long>(info.current) * kMaxSteps / info.goal);
    }
    _gAcmListForAndroid.push_back(info);
    scheduleFlush(kAcmFlushKey, &GameCenterManager::flushAchievements);
    return completed;
}

void GameCenterManager::uploadScore(SCORE_INFO& info, const std::map<std::string, std::string>& extra,
                                    bool flag) {
    _gScoreListForAndroid.push_back(info);
    scheduleFlush(kScoreFlushKey, &GameCenterManager::flushScores);
}

// A pending timer of the same key keeps its place: one flush per frame.
void GameCenterManager::scheduleFlush(const char* key, void (GameCenterManager::*flush)()) {
    scheduler()->schedule([this, flush](float) { (this->*flush)(); }, this, 0.0f, 0, kFlushDelay, false, key);
}

void GameCenterManager::flushAchievements() {
    scheduler()->unschedule(kAcmFlushKey, this);
    while (!_gAcmListForAndroid.empty()) {
        const ACM_INFO info = _gAcmListForAndroid.front();
        _gAcmListForAndroid.pop_front();
        // The report has left the queue already, so when signed out it is lost rather than kept
        // for a later sign-in.
        if (!isGameCenterLogin()) {
            continue;
        }
        // Only a single-step goal is unlocked outright; a longer one that is complete is sent as
        // its full step count, 10 of 10 as 10 steps.
        if (info.goal == 1 && info.current >= info.goal) {
            services_->unlockAchievement(info.id);
        } else {
            services_->setStepsAtLeast(info.id, info.current);
        }
    }
}

void GameCenterManager::flushScores() {
    scheduler()->unschedule(kScoreFlushKey, this);
    while (!_gScoreListForAndroid.empty()) {
        const SCORE_INFO info = _gScoreListForAndroid.front();
        _gScoreListForAndroid.pop_front();
        if (isGameCenterLogin()) {
            services_->submitScore(info.id, info.score);
        }
    }
}

void GameCenterManager::onActivityEvent(GameServices::ActivityEvent event, void* activity) {
    if (event == GameServices::ActivityEvent::Created) {
        activity_ = activity;
    }
    if (services_) {
        services_->onActivityEvent(event, activity);
    }
}

void GameCenterManager::showGameCenterLeaderboard(std::string id) {
    // id is captured by value because the request may run long after this call, once a sign-in
    // succeeds.
    requestScreen([this, id] {
        if (!services_) {
            return;
        }
        if (id.empty()) {
            services_->showAllLeaderboardsUI();
        } else {
            services_->showLeaderboardUI(id);
        }
    });
}

void GameCenterManager::showGameCenterAchievement() {
    requestScreen([this] {
        if (services_) {
            services_->showAllAchievementsUI();
        }
    });
}

// Without services the request is dropped, not kept for a later init.
void GameCenterManager::requestScreen(std::function<void()> request) {
    if (!services_) {
        return;
    }
    if (services_->isAuthorized()) {
        request();
        return;
    }
    pendingAction = std::move(request);
    services_->startAuthorizationUI();
}

// May run on the services' own thread: only the posted parts touch the game.
void GameCenterManager::onAuthFinished(GameServices::AuthOperation operation,
                                       GameServices::AuthStatus status) {
    if (status == GameServices::AuthStatus::Valid) {
        fetchPlayer();
        if (pendingAction) {
            // Moved out and cleared before it runs, since a request stored while it runs would be
            // wiped by clearing afterwards.
            std::function<void()> action = std::move(pendingAction);
            pendingAction = nullptr;
            action();
        }
        return;
    }
    if (operation != GameServices::AuthOperation::SignIn) {
        return;
    }
    if (status == GameServices::AuthStatus::NotAuthorized) {
        // The sign-in screen opens by itself once per installation; later the
        // player asks for it through the ranking or achievements button.
        qz::UserDefault* store = settings();
        if (!store->getBoolForKey(kLoginTryKey, false) && !isGameCenterLogin()) {
            if (services_) {
                services_->startAuthorizationUI();
            }
            // Recorded whatever the player does on the screen, so declining it once keeps it from
            // opening by itself at the next start.
            store->setBoolForKey(kLoginTryKey, true);
            store->flush();
        }
        return;
    }
    // Timeouts, internal errors and a required update end here; NotAuthorized returns earlier and
    // so does not reach loginFailCallback.
    scheduler()->performFunctionInMainThread([this] { loginFail(); });
}

void GameCenterManager::fetchPlayer() {
    if (!isGameCenterLogin()) {
        return;
    }
    // A failed fetch ends silently, so the login callback waits for a fetched player. The name is
    // copied into the inner lambda because player is gone by the time that runs.
    services_->fetchSelf([this](bool ok, GameServices::Player player) {
        if (!ok) {
            return;
        }
        scheduler()->performFunctionInMainThread([this, name = player.name] { receiveGamecenterName(name); });
    });
}

void GameCenterManager::resumeDirector() {
    if (env_.isPaused ? env_.isPaused() : !qz::Director::getInstance()->isAnimating()) {
        if (env_.resume) {
            env_.resume();
        } else {
            qz::Director::getInstance()->startAnimation();
        }
    }
}

void GameCenterManager::loginFail() {
    resumeDirector();
    if (loginFailCallback) {
        loginFailCallback();
    }
}

// Without a login callback playerName keeps its old value; an empty name becomes "null", the same
// text it starts with.
void GameCenterManager::receiveGamecenterName(const std::string& name) {
    resumeDirector();
    if (loginCallback) {
        playerName = name.empty() ? "null" : name;
        loginCallback(playerName);
    }
}
