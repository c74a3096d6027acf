// A game service that records every call and signs in when the test says,
// and a GameCenterManager wired to it, to a scheduler of the test's own and to
// a sandboxed settings store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonSrc3/_common/GameCenterManager.h"
#include "CommonSrc3/_common/GameServices.h"
#include "engine/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/PlatformSandbox.h"

namespace gamesvc_test {

// Overrides append a line of text to calls, so one comparison covers which calls were made, their
// arguments and their order. Opening the sign-in screen has no effect beyond its entry; the
// outcome comes when the test calls finish().
class FakeGameServices : public GameServices {
  public:
    explicit FakeGameServices(Config c) : config(std::move(c)) {}

    bool isAuthorized() const override { return authorized; }
    void startAuthorizationUI() override { calls.push_back("signInScreen"); }
    void unlockAchievement(const std::string& id) override { calls.push_back("unlock " + id); }
    void setStepsAtLeast(const std::string& id, int steps) override {
        calls.push_back("steps " + id + " " + std::to_string(steps));
    }
    void showAllAchievementsUI() override { calls.push_back("achievementsScreen"); }
    void submitScore(const std::string& id, long long score) override {
        calls.push_back("score " + id + " " + std::to_string(score));
    }
    void showLeaderboardUI(const std::string& id) override { calls.push_back("leaderboardScreen " + id); }
    void showAllLeaderboardsUI() override { calls.push_back("leaderboardsScreen"); }
    // Calls done before returning and always with success, so everything the manager does with the
    // player has happened when finish() returns, except for what it posts to the scheduler.
    void fetchSelf(std::function<void(bool, Player)> done) override {
        calls.push_back("fetchSelf");
        done(true, {"p1", name});
    }

    // Written as the enum's number, so tests that compare this text depend on the order of
    // ActivityEvent. The activity pointer is not recorded.
    void onActivityEvent(ActivityEvent event, void* activity) override {
        calls.push_back("activity " + std::to_string(static_cast<int>(event)));
    }

    // The services report a sign-in outcome.
    void finish(AuthStatus status, AuthOperation operation = AuthOperation::SignIn) {
        // Set before the callback, so that code running inside authFinished already sees the new
        // state. Any status but Valid leaves the fake signed out, whichever operation is reported.
        authorized = status == AuthStatus::Valid;
        config.authFinished(operation, status);
    }

    Config config;
    bool authorized = false;
    std::string name = "Ada";
    std::vector<std::string> calls;
};

// The manager is a single instance shared by all tests, so it is reset both before and after each
// one. The sandbox is declared first, which makes it the first member built and the last
// destroyed.
class GameCenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager = GameCenterManager::getInstance();
        manager->reset();
        GameCenterManager::Services services;
        // Ownership goes to the manager with the returned pointer. fake is only a view of the same
        // object and must not be used after the manager has let go of it.
        services.factory = [this](GameServices::Config config) {
            auto made = std::make_unique<FakeGameServices>(std::move(config));
            fake = made.get();
            return made;
        };
        services.scheduler = &scheduler;
        services.settings = qz::UserDefault::getInstance();
        services.isPaused = [this] { return paused; };
        services.resume = [this] { paused = false; };
        manager->setServices(std::move(services));
    }
    void TearDown() override {
        manager->reset();
        // The services given in SetUp hold this fixture's address in their lambdas and its
        // scheduler. They are replaced before the fixture is destroyed.
        manager->setServices({});
    }

    // Builds the services through init, counting the callbacks.
    void start() {
        manager->init(
            false, [this](std::string name) { logins.push_back(name); }, [this] { ++failures; });
        // A fatal check in a helper leaves the helper only, so a test that calls start() carries
        // on after it fails.
        ASSERT_NE(fake, nullptr);
    }
    void signIn() {
        start();
        fake->finish(GameServices::AuthStatus::Valid);
        scheduler.update(0.0f);
        // Drops the fetchSelf entry, so tests compare only what follows the sign-in. logins keeps
        // its entry.
        fake->calls.clear();
    }
    // Runs the frames that carry the flush timers.
    void frames() {
        // Three steps of 0.02 make 0.06 seconds in all. A single step would be enough for posted
        // work but not for the timers.
        for (int i = 0; i < 3; ++i) scheduler.update(0.02f);
    }

    qz::testing::PlatformSandbox sandbox;
    qz::Scheduler scheduler;
    GameCenterManager* manager = nullptr;
    FakeGameServices* fake = nullptr;
    bool paused = false;
    std::vector<std::string> logins;
    int failures = 0;
};

}  // namespace gamesvc_test
