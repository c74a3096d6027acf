// What the start-up and main-menu tests share: the headless screen fixture
// with a sandboxed data directory, fresh player state, a service layer with
// its values in memory, and every hook of the application put back after
// the test.
#pragma once

#include <string>

#include "CommonSrc3/_common/network/ServiceClient.h"
#include "data/privateInfo.h"
#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "game/app/AppRoutes.h"
#include "game/app/introScene.h"
#include "game/app/mainScene.h"
#include "popups/popupAlert.h"
#include "tests/platform/PlatformSandbox.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace app_test {

class AppTest : public qz::testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        *privateInfo::sharedInfo() = privateInfo(privateInfo::kNoLoad);
        ServiceClient::getInstance()->resetForTesting();
        savedVersion_ = introScene::appVersion;
    }
    void TearDown() override {
        introScene::appVersion = savedVersion_;
        introScene::migrationWorker = nullptr;
        introScene::beforeServices = nullptr;
        introScene::menuShown = nullptr;
        AppRoutes::packList = nullptr;
        AppRoutes::timeAttackMenu = nullptr;
        AppRoutes::settings = nullptr;
        AppRoutes::firstHowToPlay = nullptr;
        ServiceClient::getInstance()->resetForTesting();
        ScreenTest::TearDown();
    }

    // The topmost alert, or null.
    static popupAlert* topAlert() { return dynamic_cast<popupAlert*>(_basePopupLayer::topPopup()); }
    static bool mainMenuShown() { return mainScene::_this != nullptr && mainScene::_this->isRunning(); }

    qz::testing::PlatformSandbox sandbox;

    // The version source the game runs with, which a test may put back.
    const std::function<std::string()>& savedDefault() const { return savedVersion_; }

  private:
    std::function<std::string()> savedVersion_;
};

}  // namespace app_test
