#include "CommonSrc3/_common/GameCenterManager.h"

// Stands in until the game services exist: the sign-in always fails.
void GameCenterManager::init(bool snapshots, std::function<void(std::string)> onLogin,
                             std::function<void()> onFail) {
    if (onFail) {
        onFail();
    }
}

// Stands in until the game services exist: nobody is ever signed in.
bool GameCenterManager::isGameCenterLogin() const {
    return false;
}

// Stands in until the game services exist: not signed in, so the report is dropped.
bool GameCenterManager::sendAchievement(ACM_INFO& info) {
    return false;
}

// Stands in until the game services exist: not signed in, so the score is dropped.
void GameCenterManager::uploadScore(SCORE_INFO& info, const std::map<std::string, std::string>& extra,
                                    bool flag) {}
