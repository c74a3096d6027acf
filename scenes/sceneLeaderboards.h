// Every leaderboard with the player's best and the day it was set: the packs'
// times, then time attack's boards by size. A leaderboard asked for by id is
// highlighted. Back returns to the screen underneath.
#pragma once

#include <string>
#include <vector>

#include "CommonSrc3/_common/desktop/LocalGameServiceStore.h"
#include "scenes/GameServiceList.h"

namespace qz {
class Scene;
}

class sceneLeaderboards : public GameServiceList {
  public:
    static qz::Scene* createScene(std::vector<LocalGameServiceStore::Best> bests, std::string focusId);
    static sceneLeaderboards* create(std::vector<LocalGameServiceStore::Best> bests, std::string focusId);
    bool initWithBests(const std::vector<LocalGameServiceStore::Best>& bests, const std::string& focusId);
    qz::Scene* createSceneAgain() const override;

    // "1:23.456" for milliseconds; hours when there are any.
    static std::string formatMilliseconds(long long ms);
    // The local date of a time in seconds since the epoch, "YYYY-MM-DD".
    static std::string formatDay(long long seconds);

  private:
    std::vector<LocalGameServiceStore::Best> bests_;
    std::string focusId_;
};
