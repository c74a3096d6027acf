/*
 * Gives the local game service two callbacks that build the achievements and leaderboards scenes
 * from the data passed in and push them on the director. The menu's two functions only call
 * GameCenterManager, so installGameServiceScreens has to run before a button press can lead to
 * these scenes.
 */
#include "scenes/GameServiceScreens.h"

#include "CommonSrc3/_common/GameCenterManager.h"
#include "CommonSrc3/_common/desktop/LocalGameServices.h"
#include "engine/Director.h"
#include "scenes/sceneAchievements.h"
#include "scenes/sceneLeaderboards.h"

void installGameServiceScreens() {
    LocalGameServices::Screens screens;
    // Pushed over the menu, so that back returns to the screen it came from.
    screens.achievements = [](std::vector<LocalGameServiceStore::Steps> steps) {
        // When no scene can be made nothing is pushed, and the current screen stays.
        if (qz::Scene* scene = sceneAchievements::createScene(std::move(steps))) {
            qz::Director::getInstance()->pushScene(scene);
        }
    };
    screens.leaderboards = [](std::vector<LocalGameServiceStore::Best> bests, std::string focusId) {
        if (qz::Scene* scene = sceneLeaderboards::createScene(std::move(bests), std::move(focusId))) {
            qz::Director::getInstance()->pushScene(scene);
        }
    };
    LocalGameServices::setScreens(std::move(screens));
}

void openAchievementsScreen() {
    GameCenterManager::getInstance()->showGameCenterAchievement();
}

void openLeaderboardsScreen() {
    GameCenterManager::getInstance()->showGameCenterLeaderboard("");
}
