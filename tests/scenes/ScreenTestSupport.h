// What the screen and popup tests share: a headless engine with the common
// sprite sheet loaded, a plain screen to stand popups on, and a teardown
// that leaves no process-wide state (background effect, toasts, presenter)
// behind for the next test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "CommonSrc3/_common/NoticePresenter.h"
#include "engine/Director.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "game/GameManager.h"
#include "popups/_basePopupLayer.h"
#include "popups/popupBaseLayer.h"
#include "popups/toastMgr.h"
#include "scenes/RescaleBaseLayer.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz::testing {

// A screen that counts its back-key presses.
class CountingScreen : public RescaleBaseLayer {
  public:
    static CountingScreen* create() { return createAutoreleased<CountingScreen>(); }
    void onAndroidBackPress() override { ++backPresses; }
    int backPresses = 0;
};

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok());
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist");
        GameManager::getInstance();
        toastMgr::getInstance()->clear();
    }

    void TearDown() override {
        for (Ref* object : kept_) {
            object->release();
        }
        kept_.clear();
        toastMgr::getInstance()->clear();
        NoticePresenter::setCurrent(nullptr);
        popupBaseLayer::gameMenuOwner = nullptr;
        // The effect outlives scenes on purpose; between tests it must not
        // outlive the renderer it draws with.
        GameManager* manager = GameManager::getInstance();
        if (manager->backEffect != nullptr) {
            manager->backEffect->removeFromParentAndCleanup(true);
            manager->backEffect->release();
            manager->backEffect = nullptr;
        }
    }

    // A scene holding one counting screen, running and drawn.
    CountingScreen* runScreen() {
        Scene* scene = Scene::create();
        CountingScreen* screen = CountingScreen::create();
        scene->addChild(screen);
        harness.runScene(scene);
        return screen;
    }

    // Keeps a node alive to the end of the test, so that it can still be
    // asked about after it closed itself.
    template <typename T>
    T* keep(T* object) {
        if (object != nullptr) {
            object->retain();
            kept_.push_back(object);
        }
        return object;
    }

    EngineHarness harness;

  private:
    std::vector<Ref*> kept_;
};

}  // namespace qz::testing
