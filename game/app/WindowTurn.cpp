/*
 * Turns the design area to the window's orientation and makes the running screen fit it. follow()
 * compares the orientations, has followerOf() pick a function for the running screen, and only
 * then changes the design area and the board and runs that function. No kLater result has changed
 * anything, so AppDelegate can call again on its timer. Followers may hold raw node pointers, so
 * they run within the same call.
 */
#include "game/app/WindowTurn.h"

#include <functional>

#include "engine/Director.h"
#include "engine/app/DesignResolution.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "game/GameManager.h"
#include "game/app/mainScene.h"
#include "popups/_basePopupLayer.h"
#include "scenes/GameServiceList.h"
#include "scenes/_baseSceneLayer.h"
#include "scenes/sceneDaily.h"
#include "scenes/sceneGame.h"
#include "scenes/sceneHowToPlay.h"
#include "scenes/sceneLevelMenu.h"
#include "scenes/scenePlayGameMenu.h"
#include "scenes/sceneSetting.h"
#include "scenes/sceneStatistics.h"
#include "scenes/sceneTimeAttackMenu.h"

namespace WindowTurn {

namespace {

// Declared ahead because listFollower() and followerOf() call each other.
std::function<void()> followerOf(_baseSceneLayer* screen);

// The achievements and leaderboards are pushed over the screen they were
// opened from, to which back returns: that screen is built anew under a new
// list, so that both are laid out for the window. A screen under it that
// cannot be built anew stays as it was.
std::function<void()> listFollower(GameServiceList* list) {
    qz::Director* director = qz::Director::getInstance();
    qz::Scene* below = director->getSceneBelowTop();
    std::function<void()> followBelow;
    if (below != nullptr) {
        // Chosen while the list is still on top; it runs only after the list is popped.
        followBelow = followerOf(qz::findInTree<_baseSceneLayer>(below));
    }
    return [list, below, followBelow, director] {
        // Built before the stack is touched, so a null result leaves both screens in place.
        qz::Scene* again = list->createSceneAgain();
        if (again == nullptr) {
            return;
        }
        if (below == nullptr) {
            director->replaceScene(again);
            return;
        }
        // The list comes off first so that a replaceScene() in followBelow swaps the screen below
        // and not the list.
        director->popScene();
        if (followBelow) {
            followBelow();
        }
        director->pushScene(again);
    };
}

// How the running screen follows a turn; empty when it cannot. The menu
// screens are built anew from the play state, which holds all they show.
std::function<void()> followerOf(_baseSceneLayer* screen) {
    // A null screen fails every cast here and gets the empty function, which follow() answers with
    // kLater.
    if (auto* game = dynamic_cast<sceneGame*>(screen)) {
        return [game] { game->relayout(); };
    }
    if (auto* list = dynamic_cast<GameServiceList*>(screen)) {
        return listFollower(list);
    }
    // The scene is made only when the follower runs, after the new design size is set; on null the
    // old screen stays.
    auto rebuild = [](qz::Scene* (*make)()) {
        return [make] {
            if (qz::Scene* scene = make()) {
                qz::Director::getInstance()->replaceScene(scene);
            }
        };
    };
    if (dynamic_cast<mainScene*>(screen) != nullptr) {
        return rebuild(&mainScene::createScene);
    }
    if (dynamic_cast<scenePlayGameMenu*>(screen) != nullptr) {
        return rebuild(&scenePlayGameMenu::createScene);
    }
    if (dynamic_cast<sceneLevelMenu*>(screen) != nullptr) {
        return rebuild(&sceneLevelMenu::createScene);
    }
    if (dynamic_cast<sceneSetting*>(screen) != nullptr) {
        return rebuild(&sceneSetting::createScene);
    }
    if (dynamic_cast<sceneStatistics*>(screen) != nullptr) {
        return rebuild(&sceneStatistics::createScene);
    }
    if (dynamic_cast<sceneTimeAttackMenu*>(screen) != nullptr) {
        return rebuild(&sceneTimeAttackMenu::createScene);
    }
    if (dynamic_cast<sceneDaily*>(screen) != nullptr) {
        return rebuild(&sceneDaily::createScene);
    }
    if (dynamic_cast<sceneHowToPlay*>(screen) != nullptr) {
        return rebuild(&sceneHowToPlay::createScene);
    }
    return {};
}

}  // namespace

Outcome follow() {
    qz::Director* director = qz::Director::getInstance();
    const qz::Size design = qz::orientedDesignSizeForFrame(director->getFrameSize());
    // Only the orientation counts: with a portrait design, a frame going from 600x900 to 700x900
    // stops here, while 900x600 goes on.
    if (qz::isLandscapeDesign(design) == qz::isLandscapeDesign(director->getWinSize())) {
        return Outcome::kNone;
    }
    qz::Scene* running = director->getRunningScene();
    if (running == nullptr || dynamic_cast<qz::TransitionScene*>(running) != nullptr ||
        _basePopupLayer::isPopupAlive()) {
        return Outcome::kLater;
    }
    const std::function<void()> followRunning = followerOf(qz::findInTree<_baseSceneLayer>(running));
    if (!followRunning) {
        return Outcome::kLater;
    }
    // Set before the follower runs, so that screens are measured against the new size.
    director->setDesignResolutionSize(design.width, design.height);
    GameManager* game = GameManager::getInstance();
    game->relayoutBoard();
    if (game->backEffect != nullptr) {
        game->backEffect->setPosition(design.width / 2, design.height / 2);
    }
    followRunning();
    director->requestRedraw();
    return Outcome::kDone;
}

}  // namespace WindowTurn
