// Achievements and leaderboards of the game services. Everything here is best
// effort: without a sign-in, reports are dropped and the game goes on.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "CommonSrc3/_common/util/Singleton.h"
#include "engine/platform/Ref.h"

struct ACM_INFO {
    std::string id;
    int current = 0;
    int goal = 0;
};

struct SCORE_INFO {
    std::string id;
    long long score = 0;
};

class GameCenterManager : public qz::Ref, public Singleton<GameCenterManager> {
  public:
    GameCenterManager() = default;
    ~GameCenterManager() override = default;

    // Starts the sign-in; exactly one of the callbacks runs with its outcome.
    void init(bool snapshots, std::function<void(std::string)> onLogin, std::function<void()> onFail);
    bool isGameCenterLogin() const;
    // True when the report completes the achievement.
    bool sendAchievement(ACM_INFO& info);
    void uploadScore(SCORE_INFO& info, const std::map<std::string, std::string>& extra = {},
                     bool flag = false);
};
