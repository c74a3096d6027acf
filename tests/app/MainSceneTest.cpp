// The main menu: its entries, the corner button that follows the notice
// service's promotions, and the quit question.
#include <gtest/gtest.h>

#include <memory>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "data/privateInfo.h"
#include "engine/Director.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "game/app/AppRoutes.h"
#include "game/app/mainScene.h"
#include "popups/toastMgr.h"
#include "scenes/sceneHowToPlay.h"
#include "tests/app/AppTestSupport.h"
#include "tests/common/HostFakes.h"
#include "toolkit/AsyncImageSprite.h"

namespace {

class MainMenu : public app_test::AppTest {
  protected:
    void TearDown() override {
        PlatformManager::getInstance()->setLinks(PlatformManager::buildLinks());
        phone.reset();
        AppTest::TearDown();
    }
    mainScene* open() {
        harness.runScene(mainScene::createScene());
        return mainScene::_this;
    }
    // A phone's host with the store, and a build that names the publisher.
    void withStore() {
        phone = std::make_unique<host_test::InstalledHost>();
        phone->offered = {HostBridge::Capability::StorePages};
        PlatformManager::Links links = PlatformManager::buildLinks();
        links.publisherStoreName = "Example";
        PlatformManager::getInstance()->setLinks(links);
    }

    std::unique_ptr<host_test::InstalledHost> phone;

    // The screen of type T in the running scene, or null.
    template <typename T>
    static T* runningScreen() {
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (qz::Node* child : scene->getChildren()) {
            if (T* screen = dynamic_cast<T*>(child)) {
                return screen;
            }
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(MainMenu, HoldsTheEightItemsAndTheStoreButtonWithoutPromotions) {
    withStore();
    mainScene* menu = open();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getMenu(), nullptr);
    EXPECT_EQ(menu->getMenu()->getChildren().size(), 8u);
    ASSERT_NE(menu->getMoreAppsItem(), nullptr);
    ASSERT_NE(menu->getPromoAppItem(), nullptr);
    EXPECT_TRUE(menu->getMoreAppsItem()->isVisible());
    EXPECT_FALSE(menu->getPromoAppItem()->isVisible());
    EXPECT_TRUE(menu->getPromoKey().empty());
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    EXPECT_EQ(menu->getMoreAppsItem()->getPosition(), qz::Vec2(0, win.height));
}

// The desktop has no store: the button that would only say so is left out
// (hidden, so neither a tap nor the keys find it).
TEST_F(MainMenu, WithoutAStorePageTheStoreButtonIsLeftOut) {
    mainScene* menu = open();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getMoreAppsItem(), nullptr);
    EXPECT_FALSE(menu->getMoreAppsItem()->isVisible());
    EXPECT_FALSE(menu->getPromoAppItem()->isVisible());
}

TEST_F(MainMenu, APromotionShowsItsTurningIconOnce) {
    withStore();
    ServiceClient::getInstance()->setPromotions({{"promo-1", "", 2, 3600}});
    mainScene* menu = open();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getMoreAppsItem()->isVisible());
    EXPECT_TRUE(menu->getPromoAppItem()->isVisible());
    EXPECT_EQ(menu->getPromoKey(), "promo-1");
    AsyncImageSprite* icon = menu->getPromoIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.25f);
    harness.advance(7.4f, 0.05f);  // resting 7 s, then half of the turn
    EXPECT_GT(icon->getRotation(), 90.0f);
    EXPECT_LT(icon->getRotation(), 270.0f);
    const float turned = icon->getRotation();
    menu->resetMoreAppsBtn();  // the same promotion: the icon keeps turning
    EXPECT_FLOAT_EQ(icon->getRotation(), turned);

    ServiceClient::getInstance()->setPromotions({{"promo-1", "", 2, 0}});  // expired
    menu->resetMoreAppsBtn();
    EXPECT_TRUE(menu->getMoreAppsItem()->isVisible());
    EXPECT_FALSE(menu->getPromoAppItem()->isVisible());
    EXPECT_FALSE(icon->isVisible());
}

TEST_F(MainMenu, EntriesFollowTheirRoutesOrSayTheyAreNotReady) {
    mainScene* menu = open();
    ASSERT_NE(menu, nullptr);
    menu->clickTime(nullptr);
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->messageLabel->getString(),
              LocalizeManager::getInstance()->getString("msg_not_ready_yet", nullptr));
    topAlert()->onClick(popupAlert::BTN_OK);
    EXPECT_EQ(topAlert(), nullptr);

    int packList = 0, timeAttack = 0, settings = 0, daily = 0;
    AppRoutes::packList = [&] { ++packList; };
    AppRoutes::timeAttackMenu = [&] { ++timeAttack; };
    AppRoutes::settings = [&] { ++settings; };
    AppRoutes::daily = [&] { ++daily; };
    menu->clickPlay(nullptr);
    menu->clickTime(nullptr);
    menu->clickSetting(nullptr);
    // The daily entry by touch, as a finger presses it.
    ASSERT_NE(menu->getDailyItem(), nullptr);
    const qz::Rect box = menu->getDailyItem()->getBoundingBox();
    harness.tap({box.getMidX(), box.getMidY()});
    EXPECT_EQ(packList, 1);
    EXPECT_EQ(timeAttack, 1);
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(daily, 1);
    AppRoutes::daily = nullptr;
    EXPECT_EQ(topAlert(), nullptr);
}

TEST_F(MainMenu, TheFirstTabOrArrowLandsOnPlayGame) {
    const qz::Size win = GameManager::getInstance()->getWindowSize();
    const qz::Vec2 play{win.width / 2, win.height / 2 + 90};
    const qz::Vec2 timeAttack{win.width / 2, win.height / 2 - 60};
    const qz::Vec2 daily{win.width / 2, win.height / 2 - 210};
    qz::KeyFocus* focus = qz::KeyFocus::getInstance();
    for (const qz::KeyCode key : {qz::KeyCode::Tab, qz::KeyCode::Down}) {
        ASSERT_NE(open(), nullptr);
        harness.pressKey(key);
        ASSERT_NE(focus->getFocusedItem(), nullptr);
        EXPECT_EQ(focus->getFocusedItem()->getPosition(), play);
    }
    harness.pressKey(qz::KeyCode::Tab);
    EXPECT_EQ(focus->getFocusedItem()->getPosition(), timeAttack);
    // The daily entry is next, and Enter opens it.
    int opened = 0;
    AppRoutes::daily = [&] { ++opened; };
    harness.pressKey(qz::KeyCode::Tab);
    EXPECT_EQ(focus->getFocusedItem()->getPosition(), daily);
    harness.pressKey(qz::KeyCode::Enter);
    EXPECT_EQ(opened, 1);
    AppRoutes::daily = nullptr;
}

TEST_F(MainMenu, FirstPlayShowsHowToPlayOnceThenThePacks) {
    // The game's own route: the pages keep their "shown" flag in the player
    // state, which each start here reads from its file as a new run would.
    AppRoutes::firstHowToPlay = [] { return sceneHowToPlay::showBeforeFirstPlay(); };
    int packList = 0;
    AppRoutes::packList = [&] { ++packList; };
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        *privateInfo::sharedInfo() = privateInfo();
        mainScene* menu = open();
        ASSERT_NE(menu, nullptr);
        menu->clickPlay(nullptr);
        harness.advance(0.4f);  // past the fade
        EXPECT_EQ(runningScreen<sceneHowToPlay>() != nullptr, start == 0);
        EXPECT_EQ(packList, start);
    }
    _gbFirstHowTo = false;
}

TEST_F(MainMenu, WithoutHowToPlayTheFirstPlayGoesToThePacksAndKeepsTheFlag) {
    int packList = 0;
    AppRoutes::packList = [&] { ++packList; };
    mainScene* menu = open();
    menu->clickPlay(nullptr);
    EXPECT_EQ(packList, 1);
    // No pages were shown, so the flag must not claim that they were.
    EXPECT_FALSE(privateInfo::sharedInfo()->howToShown);
}

TEST_F(MainMenu, BackAsksToQuitNoStaysYesEnds) {
    mainScene* menu = open();
    ASSERT_NE(menu, nullptr);
    harness.pressBack();
    popupAlert* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageLabel->getString(),
              LocalizeManager::getInstance()->getString("alarm_msg_exit_game", nullptr));
    EXPECT_EQ(alert->dimOpacity, 140);
    ASSERT_EQ(alert->buttons.size(), 2u);
    EXPECT_EQ(alert->buttons[0].type, popupAlert::BTN_NO);
    EXPECT_EQ(alert->buttons[1].type, popupAlert::BTN_YES);
    harness.pressBack();  // a second press while the question is open answers NO
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_FALSE(harness.director()->isEnding());

    // A NO does not use the question up: the next press asks again, and this time YES ends the
    // game.
    harness.pressBack();
    ASSERT_NE(topAlert(), nullptr);
    topAlert()->onClick(popupAlert::BTN_YES);
    EXPECT_TRUE(harness.director()->isEnding());
}

// In a browser the back at the main menu is the browser's: no question, no
// end, the page before the game.
TEST_F(MainMenu, InABrowserBackLeavesWithoutAskingToQuit) {
    host_test::InstalledHost browser;
    browser.offered = {HostBridge::Capability::BrowserHistory};
    mainScene* menu = open();
    ASSERT_NE(menu, nullptr);
    harness.pressBack();
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_FALSE(harness.director()->isEnding());
    EXPECT_EQ(browser.calls, std::vector<std::string>{"leave"});
}

// A toast (the store's, a service's) stands above the bottom row of buttons,
// which it would otherwise hide.
TEST_F(MainMenu, ToastsStayClearOfTheBottomButtons) {
    mainScene* menu = open();
    ASSERT_NE(menu, nullptr);
    toastMgr::getInstance()->showToast("A notice\nof two lines", 3.0f);
    harness.step(2);
    const qz::Node* box = nullptr;
    for (qz::Node* child : harness.director()->getRunningScene()->getChildren()) {
        if (child->getLocalZOrder() == toastMgr::kToastZ) {
            box = child;
        }
    }
    ASSERT_NE(box, nullptr);
    const float quarter = GameManager::getInstance()->getWindowSize().height / 4;
    int row = 0;
    for (qz::Node* item : menu->getMenu()->getChildren()) {
        if (item->getPositionY() < quarter && item->isVisible()) {
            ++row;
            EXPECT_GE(box->getBoundingBox().getMinY(), item->getBoundingBox().getMaxY());
        }
    }
    EXPECT_EQ(row, 3);
    toastMgr::getInstance()->clear();
}
