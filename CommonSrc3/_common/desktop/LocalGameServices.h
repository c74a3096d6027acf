// The desktop's game service: the player is signed in as the desktop user,
// achievement steps and leaderboard bests are kept in the player's data
// folder (LocalGameServiceStore), and the services' screens are screens of
// the game, opened through the hooks that the screens install.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommonSrc3/_common/GameServices.h"
#include "CommonSrc3/_common/desktop/LocalGameServiceStore.h"

class LocalGameServices : public GameServices {
  public:
    // What the service knows of each entry; ids it does not know are refused
    // as the real services refuse them.
    struct Definitions {
        std::map<std::string, int> achievementGoals;
        std::map<std::string, bool> leaderboardLowerIsBetter;
    };

    // The screens that stand for the services' own; either may be empty.
    struct Screens {
        std::function<void(std::vector<LocalGameServiceStore::Steps>)> achievements;
        // focusId is empty for all leaderboards.
        std::function<void(std::vector<LocalGameServiceStore::Best>, std::string focusId)> leaderboards;
    };
    static void setScreens(Screens screens);

    struct Environment {
        std::string databasePath;
        Definitions definitions;
        std::string playerName;
        // Runs the silent sign-in's report after the builder returned.
        std::function<void(std::function<void()>)> post;
        std::function<long long()> now;  // seconds since the epoch
    };

    LocalGameServices(Config config, Environment environment);

    bool needsNetwork() const override { return false; }
    void reopenStore() override;
    bool isAuthorized() const override { return authorized_; }
    void startAuthorizationUI() override;
    void unlockAchievement(const std::string& id) override;
    void setStepsAtLeast(const std::string& id, int steps) override;
    void showAllAchievementsUI() override;
    void submitScore(const std::string& id, long long score) override;
    void showLeaderboardUI(const std::string& id) override;
    void showAllLeaderboardsUI() override;
    void fetchSelf(std::function<void(bool, Player)> done) override;

    const LocalGameServiceStore& store() const { return store_; }

  private:
    void signIn();

    Config config_;
    Environment env_;
    LocalGameServiceStore store_;
    bool authorized_ = false;
    // Lets a posted sign-in see that the service has gone meanwhile.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The desktop user's display name: the account's full name, else its login
// name, else "Player".
std::string desktopPlayerName();
// The local service on the running engine, its file in the writable folder's
// documents, its entries from the catalogue.
std::unique_ptr<GameServices> createDesktopGameServices(GameServices::Config config);
