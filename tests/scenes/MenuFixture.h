// What the tests of the menu screens share: the game screen's fixture (level
// file, sandboxed player files, sprite sheet) plus opening a menu, waiting
// out the fades and finding the screen that ended up on stage.
#pragma once

#include <typeinfo>

#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "scenes/_baseSceneLayer.h"
#include "scenes/sceneLevelMenu.h"
#include "scenes/scenePlayGameMenu.h"
#include "tests/scenes/GameSceneFixture.h"
#include "toolkit/SlidingMenuGrid.h"

namespace menus_test {

class MenuFixture : public gamescene_test::GameSceneFixture {
  protected:
    static constexpr float kAfterFade = 0.45f;

    // The screen layer of the running scene, or null.
    _baseSceneLayer* shownScreen() const {
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (qz::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<_baseSceneLayer*>(child)) {
                return screen;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* shown() const {
        return dynamic_cast<T*>(shownScreen());
    }
    // The class name of the screen on stage, for failure messages.
    std::string shownName() const {
        _baseSceneLayer* screen = shownScreen();
        return screen != nullptr ? typeid(*screen).name() : "none";
    }

    // The level select of `pack`, its pages built.
    sceneLevelMenu* openLevelMenu(int pack) {
        game->gameNo = pack;
        qz::Scene* scene = sceneLevelMenu::createScene();
        EXPECT_NE(scene, nullptr);
        harness.runScene(scene);
        harness.advance(sceneLevelMenu::kBuildDelay + 0.05f);
        sceneLevelMenu* menu = shown<sceneLevelMenu>();
        EXPECT_NE(menu, nullptr);
        EXPECT_NE(menu != nullptr ? menu->getGrid() : nullptr, nullptr);
        return menu;
    }
    scenePlayGameMenu* openPackList() {
        qz::Scene* scene = scenePlayGameMenu::createScene();
        EXPECT_NE(scene, nullptr);
        harness.runScene(scene);
        return shown<scenePlayGameMenu>();
    }

    // Stores a solve of a level: perfect or with one take-back.
    void solve(int pack, int page, int level, bool perfect = false) {
        const int n = getPageBoardSize(pack, page);
        newUserDatabaseManager::sharedManager()->updateBestMoveAndDurWithGameNo(
            pack, page, level, perfect ? n * n - 1 : n * n + 1, 12.0, perfect ? 1 : 0);
    }
    void solveFirst(int pack, int count) {
        for (int i = 0; i < count; ++i) {
            solve(pack, i / kLevelsPerPage, i % kLevelsPerPage);
        }
    }

    // The centre of tile `index` of the page on stage.
    qz::Vec2 tileCentre(const sceneLevelMenu* menu, int page, int index) const {
        qz::LayerColor* tile = menu->tileAt(page, index);
        EXPECT_NE(tile, nullptr);
        const qz::Vec2 local =
            tile != nullptr ? qz::Vec2(tile->getContentSize().width / 2, tile->getContentSize().height / 2)
                            : qz::Vec2();
        return tile != nullptr ? tile->convertToWorldSpace(local) : qz::Vec2();
    }
};

}  // namespace menus_test
