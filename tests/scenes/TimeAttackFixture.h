// What the time-attack tests of the menu, the game scene and the time-over
// popup share: the game-scene fixture (its winding boards stand for every
// time-attack row) with helpers that open the menu, start and play a run
// and find what is on screen.
#pragma once

#include <functional>

#include "popups/popupLayerTimeOver.h"
#include "scenes/ScreenExits.h"
#include "scenes/sceneTimeAttackMenu.h"
#include "tests/scenes/GameSceneFixture.h"

namespace gamescene_test {

class TimeAttackFixture : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ScreenExits::mainMenu = [this] { ++mainMenus; };
    }
    void TearDown() override {
        ScreenExits::mainMenu = nullptr;
        GameSceneFixture::TearDown();
    }

    sceneTimeAttackMenu* openMenu() {
        harness.runScene(sceneTimeAttackMenu::createScene());
        return shownMenu();
    }
    // The menu of the running scene, or null.
    static sceneTimeAttackMenu* shownMenu() {
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (qz::Node* child : scene->getChildren()) {
            if (auto* menu = dynamic_cast<sceneTimeAttackMenu*>(child)) {
                return menu;
            }
        }
        return nullptr;
    }
    // The game scene of the running scene (not one still fading in), or null.
    static sceneGame* shownGame() {
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (qz::Node* child : scene->getChildren()) {
            if (auto* game = dynamic_cast<sceneGame*>(child)) {
                return game;
            }
        }
        return nullptr;
    }

    // A run of `index` on its board, grown in and open.
    sceneGame* startRun(int index) {
        EXPECT_TRUE(sceneTimeAttackMenu::prepareRun(index));
        harness.runScene(sceneGame::createScene());
        waitForRunBoard();
        return sceneGame::_this;
    }
    // Frames are coarse where nothing is touched: timers and actions run on
    // elapsed time, and every frame drawn costs the tests time.
    void waitForRunBoard() {
        for (int frame = 0; frame < 10; ++frame) {
            if (sceneGame::_this != nullptr && sceneGame::_this->getBoardLayer() != nullptr &&
                sceneGame::_this->getBoardLayer()->isStarted()) {
                return;
            }
            harness.step(1, 0.1f);
        }
        ADD_FAILURE() << "the board never opened";
    }
    // Solves `boards` boards in a row, each as soon as it is open, the
    // whole line in one frame.
    void solveBoards(int boards) {
        for (int i = 0; i < boards; ++i) {
            const WindingLevel level = windingLevel(game->cellCount);
            harness.touchDown(at(level.cells.front()));
            for (const TCELLPOS& cell : level.cells) {
                harness.touchMove(at(cell));
            }
            harness.touchUp(at(level.cells.back()));
            // The next board grows in for 0.4 s.
            waitForRunBoard();
        }
    }
    // Lets the board's allowance and the run's reserve run out, in coarse
    // frames: the clock runs on elapsed time whatever the frame length.
    void runOutOfTime() {
        harness.advance(static_cast<float>(game->boardTime + game->reserveTime) + 1.0f, 0.25f);
        harness.advance(popupBaseLayer::kPopInSeconds + 0.1f, 0.1f);
    }
    static popupLayerTimeOver* timeOverPopup() {
        for (_basePopupLayer* popup : _basePopupLayer::_queuePopupLayer) {
            if (auto* over = dynamic_cast<popupLayerTimeOver*>(popup)) {
                return over;
            }
        }
        return nullptr;
    }
    // Past the 0.3 s fade of a change of screen.
    void fadeOver() { harness.advance(sceneTimeAttackMenu::kFadeSeconds + 0.2f, 0.1f); }

    int mainMenus = 0;
};

}  // namespace gamescene_test
