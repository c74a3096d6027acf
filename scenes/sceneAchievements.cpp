/*
 * Turns the stored step counts into a scene with one row per catalogue achievement. The rows
 * follow the catalogue and not the stored list, so an achievement without a record still appears,
 * at 0. The layer keeps a copy of the steps, from which createSceneAgain() builds the same list
 * afresh.
 */
#include "scenes/sceneAchievements.h"

#include <string>

#include "engine/nodes/Scene.h"
#include "game/catalog/GameServiceIds.h"
#include "scenes/LocalizedText.h"

namespace {

constexpr qz::Color3B kDoneColor{90, 197, 40};
constexpr qz::Color3B kOpenColor{197, 170, 40};
constexpr qz::Color3B kClearHeading{40, 131, 197};
constexpr qz::Color3B kPerfectHeading{197, 40, 97};

// The first row with the id counts; an id that is not listed has 0 steps.
int stepsOf(const std::vector<LocalGameServiceStore::Steps>& steps, const char* id) {
    for (const LocalGameServiceStore::Steps& row : steps) {
        if (row.id == id) {
            return row.steps;
        }
    }
    return 0;
}

}  // namespace

qz::Scene* sceneAchievements::createScene(std::vector<LocalGameServiceStore::Steps> steps) {
    sceneAchievements* layer = create(std::move(steps));
    if (layer == nullptr) {
        return nullptr;
    }
    qz::Scene* scene = qz::Scene::create();
    scene->addChild(layer);
    return scene;
}

qz::Scene* sceneAchievements::createSceneAgain() const {
    return createScene(steps_);
}

sceneAchievements* sceneAchievements::create(std::vector<LocalGameServiceStore::Steps> steps) {
    auto* layer = new sceneAchievements();
    if (!layer->initWithSteps(steps)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool sceneAchievements::initWithSteps(const std::vector<LocalGameServiceStore::Steps>& steps) {
    if (!initWithTitle(localizedText("gs_achievements"))) {
        return false;
    }
    steps_ = steps;
    for (int i = 0; i < kAchievementCount; ++i) {
        const AchievementInfo& info = achievementInfo(i);
        // The headings depend on the catalogue's order: the first kAcmMilestones entries fall
        // under the first heading, the rest under the second.
        if (i == 0) {
            addHeading(localizedText("gs_levels_cleared"), kClearHeading);
        } else if (i == kAcmMilestones) {
            addHeading(localizedText("gs_perfect_solves"), kPerfectHeading);
        }
        const int reached = stepsOf(steps, info.id);
        const std::string goal = std::to_string(info.goal);
        const std::string name =
            localizedFill(info.perfect ? "gs_acm_perfect_%d" : "gs_acm_clear_%d", {goal});
        // With a goal of 50, 30 steps show "30 / 50" in the open colour; 50 or more show the
        // unlocked text in the done colour.
        const bool done = reached >= info.goal;
        const std::string value =
            done ? localizedText("gs_unlocked") : std::to_string(reached) + " / " + goal;
        addRow(name, value, done ? kDoneColor : kOpenColor);
    }
    return true;
}
