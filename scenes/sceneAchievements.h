// Every achievement with the player's progress: levels cleared and perfect
// solves, each by its goal. Back returns to the screen underneath.
#pragma once

#include <vector>

#include "CommonSrc3/_common/desktop/LocalGameServiceStore.h"
#include "scenes/GameServiceList.h"

namespace qz {
class Scene;
}

class sceneAchievements : public GameServiceList {
  public:
    static qz::Scene* createScene(std::vector<LocalGameServiceStore::Steps> steps);
    static sceneAchievements* create(std::vector<LocalGameServiceStore::Steps> steps);
    bool initWithSteps(const std::vector<LocalGameServiceStore::Steps>& steps);
    qz::Scene* createSceneAgain() const override;

  private:
    std::vector<LocalGameServiceStore::Steps> steps_;
};
