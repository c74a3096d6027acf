/*
 * Runs the game-service interface on a local database, where being signed in means only that the
 * file could be opened. The constructor opens the store and then posts signIn, or calls it
 * directly; signIn sets authorized_ and reports through authFinished. Progress and scores are
 * stored only while authorized_ is set and the id is in the definitions. The screen hooks are
 * shared by the whole process, while store, environment and sign-in state belong to one object.
 * createDesktopGameServices fills the environment from the catalogue, the account and the engine.
 */
#include "CommonSrc3/_common/desktop/LocalGameServices.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "CommonSrc3/_common/paths/PathManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "game/catalog/GameServiceIds.h"

namespace {

// Built on first use, so the hooks can be installed before any service object exists.
LocalGameServices::Screens& screens() {
    static LocalGameServices::Screens instance;
    return instance;
}

}  // namespace

// authorized_ keeps its value from the last signIn; startAuthorizationUI derives it afresh from
// the reopened store.
void LocalGameServices::reopenStore() {
    store_.close();
    store_.open(env_.databasePath);
}

void LocalGameServices::setScreens(Screens value) {
    screens() = std::move(value);
}

LocalGameServices::LocalGameServices(Config config, Environment environment)
    : config_(std::move(config)), env_(std::move(environment)) {
    store_.open(env_.databasePath);
    // Like the real services, the outcome of the silent sign-in arrives after
    // the services object has been handed back.
    if (env_.post) {
        // The flag is held weakly, since a shared pointer would keep it alive after the service
        // has gone. It must be tested before `this` is touched.
        env_.post([this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) {
                signIn();
            }
        });
    } else {
        // Without `post` the report is made inside the constructor, before the caller holds the
        // object.
        signIn();
    }
}

void LocalGameServices::signIn() {
    // Without its file the service could keep nothing: it stays signed out.
    authorized_ = store_.isOpen();
    // Reports on each sign-in, so the callback can run more than once in the life of one service.
    if (config_.authFinished) {
        config_.authFinished(AuthOperation::SignIn,
                             authorized_ ? AuthStatus::Valid : AuthStatus::ErrorInternal);
    }
}

// There is nothing to ask the player, so this repeats the check and reports again.
void LocalGameServices::startAuthorizationUI() {
    signIn();
}

void LocalGameServices::unlockAchievement(const std::string& id) {
    auto goal = env_.definitions.achievementGoals.find(id);
    if (authorized_ && goal != env_.definitions.achievementGoals.end()) {
        // An achievement counts as unlocked when its steps reach its goal, so the goal itself is
        // stored.
        store_.raiseSteps(id, goal->second);
    }
}

void LocalGameServices::setStepsAtLeast(const std::string& id, int steps) {
    auto goal = env_.definitions.achievementGoals.find(id);
    if (authorized_ && goal != env_.definitions.achievementGoals.end()) {
        // With a goal of 10, 14 is stored as 10 and -3 as 0. The store keeps the larger value, so
        // a smaller count never undoes progress.
        store_.raiseSteps(id, std::clamp(steps, 0, goal->second));
    }
}

void LocalGameServices::submitScore(const std::string& id, long long score) {
    auto order = env_.definitions.leaderboardLowerIsBetter.find(id);
    if (authorized_ && order != env_.definitions.leaderboardLowerIsBetter.end()) {
        // Without a clock the score is still offered, with 0 as its time.
        const long long now = env_.now ? env_.now() : 0;
        store_.offerScore(id, score, order->second, now);
    }
}

// Sign-in is not required: with a closed store the screen opens on an empty list.
void LocalGameServices::showAllAchievementsUI() {
    if (screens().achievements) {
        screens().achievements(store_.allSteps());
    }
}

void LocalGameServices::showLeaderboardUI(const std::string& id) {
    if (screens().leaderboards) {
        screens().leaderboards(store_.allBests(), id);
    }
}

void LocalGameServices::showAllLeaderboardsUI() {
    // The empty id reaches the hook as its focusId.
    showLeaderboardUI("");
}

// `done` runs before this returns, with an empty player when signed out.
void LocalGameServices::fetchSelf(std::function<void(bool, Player)> done) {
    if (!done) {
        return;
    }
    if (!authorized_) {
        done(false, {});
        return;
    }
    done(true, {"local", env_.playerName});
}

std::string desktopPlayerName() {
    // getpwuid returns storage that a later call may overwrite, so the names are returned as
    // string copies.
    if (const passwd* account = getpwuid(getuid())) {
        // The full name is the first field of the comment.
        std::string gecos = account->pw_gecos != nullptr ? account->pw_gecos : "";
        // "Full Name,Room 1" gives "Full Name"; without a comma, find returns npos and the whole
        // text is kept.
        gecos = gecos.substr(0, gecos.find(','));
        if (!gecos.empty()) {
            return gecos;
        }
        if (account->pw_name != nullptr && *account->pw_name != '\0') {
            return account->pw_name;
        }
    }
    const char* user = std::getenv("USER");
    return user != nullptr && *user != '\0' ? user : "Player";
}

std::unique_ptr<GameServices> createDesktopGameServices(GameServices::Config config) {
    LocalGameServices::Environment env;
    env.databasePath = PathManager::getInstance()->getDocumentPath("gameservices.db");
    for (int i = 0; i < kAchievementCount; ++i) {
        env.definitions.achievementGoals[achievementInfo(i).id] = achievementInfo(i).goal;
    }
    for (int i = 0; i < kLeaderboardCount; ++i) {
        env.definitions.leaderboardLowerIsBetter[leaderboardInfo(i).id] = leaderboardInfo(i).lowerIsBetter;
    }
    env.playerName = desktopPlayerName();
    // Work goes through the scheduler to the main thread, so the sign-in report arrives there. The
    // scheduler is looked up when work is posted, not when the service is built.
    env.post = [](std::function<void()> work) {
        qz::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
    };
    env.now = [] {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
    };
    return std::make_unique<LocalGameServices>(std::move(config), std::move(env));
}
