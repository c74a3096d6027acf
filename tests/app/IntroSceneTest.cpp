// The start-up screen: version comparison, the version check's alerts, the
// chain's timing and the counter of pending steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/LocalizeManager.h"
#include "engine/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "game/app/introScene.h"
#include "tests/app/AppTestSupport.h"
#include "tests/common/HostFakes.h"

namespace {

using app_test::AppTest;

}  // namespace

// Checks the start-up screen from the bare version comparison up to the moment the main menu takes
// over. IntroChain stores what the service said, starts the screen with a chosen version and moves
// time forward, so the delays, the version check, its alert and the fade run as they do in the
// game. PendingSteps stops those delays and ends the version check and the data migration by hand,
// in either order, to show that the menu appears when the shared counter falls to zero. The hooks
// are static, and AppTest::TearDown clears them between tests.
TEST(IntroVersion, ComparesPartByPartAsNumbers) {
    // Parts compare as whole numbers, so 1.10 is above 1.9. A missing or empty part counts as 0,
    // as does one that starts with a letter or a minus sign, and letters after the digits are
    // ignored. A part too big for 32 bits must still come out as large and not wrap to a negative
    // number.
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"1.10", "1.9", 1},  {"1.9", "1.10", -1},     {"2.0", "2", 0},       {"2", "2.0.0", 0},
        {"1.2", "1.2.0", 0}, {"1.2", "1.3", -1},      {"1.2.9", "1.10", -1}, {"0.0.0", "0.0.0", 0},
        {"1.0b", "1.0", 0},  {"x.1", "0.1", 0},       {"", "0", 0},          {"1..2", "1.0.2", 0},
        {"1.-2", "1.0", 0},  {"99999999999", "1", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(introScene::compareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

class IntroChain : public AppTest {
  protected:
    // The service has answered before, with these versions.
    void serverSaid(const char* current, const char* minimum) {
        ServiceClient* service = ServiceClient::getInstance();
        service->load();
        // The third member stays false in these tests; the versions are what the check compares.
        service->storeAppValues({current, minimum, false});
        // Without this mark the stored versions are ignored, as NeverReachedSkipsTheCheck shows.
        service->storeReached(true);
    }
    void launch(const char* version) {
        // The lambda is kept in a static hook beyond this call, so it holds its own copy of the
        // text rather than the caller's pointer.
        const std::string v = version;
        introScene::appVersion = [v] { return v; };
        harness.runScene(introScene::createScene());
    }
    static std::string text(const char* key) {
        return LocalizeManager::getInstance()->getString(key, nullptr);
    }
};

// The waits add up to 0.91 s. At 0.85 s the version check is still the one pending step, at 0.95 s
// the menu exists but is fading in, and at 1.30 s the 0.3 s fade, over at about 1.21 s, has
// removed the start-up screen.
TEST_F(IntroChain, ReachesTheMainMenuAfterTheDelaysAndTheFade) {
    launch("1.0");
    ASSERT_NE(introScene::_this, nullptr);
    EXPECT_NE(introScene::_this->getSplashSprite(), nullptr);
    harness.advance(0.85f);  // 0.01 + 0.1 + 0.8 not yet over
    EXPECT_EQ(mainScene::_this, nullptr);
    EXPECT_EQ(introScene::_this->getPendingSteps(), 1);
    harness.advance(0.1f);
    EXPECT_NE(mainScene::_this, nullptr) << "the menu is made when the check is over";
    harness.advance(0.35f);
    EXPECT_TRUE(mainMenuShown());
    EXPECT_EQ(introScene::_this, nullptr) << "the start-up screen is gone";
    EXPECT_TRUE(GameManager::getInstance()->ready);
}

TEST_F(IntroChain, TellsTheApplicationOfItsStepsOnceEach) {
    std::vector<std::string> told;
    introScene::beforeServices = [&told] {
        // The text depends on the service's state at the moment of the call, so a hook called
        // after loading fails the comparison below.
        told.push_back(ServiceClient::getInstance()->isLoaded() ? "services late" : "before services");
    };
    introScene::menuShown = [&told] { told.push_back(mainScene::_this != nullptr ? "menu" : "no menu"); };
    launch("1.0");
    EXPECT_TRUE(told.empty()) << "nothing before the first delay";
    // 0.05 s lies after the first delay of 0.01 s and before the next one ends at 0.11 s.
    harness.advance(0.05f);
    EXPECT_EQ(told, std::vector<std::string>{"before services"});
    harness.advance(1.3f);
    ASSERT_TRUE(mainMenuShown());
    // Comparing the whole list checks the order and also that neither hook was called twice.
    EXPECT_EQ(told, (std::vector<std::string>{"before services", "menu"}));
}

// A host that showed the splash while the program loaded: the steps follow
// each other without the waits, and the fade is the short one.
TEST_F(IntroChain, AfterASplashWhileLoadingOnlyAShortFadeRemains) {
    host_test::InstalledHost browser;
    browser.offered = {HostBridge::Capability::SplashWhileLoading};
    launch("1.0");
    harness.advance(0.1f);
    EXPECT_NE(mainScene::_this, nullptr) << "the menu is made without the 0.9 s of waits";
    // At most 0.25 s have passed in all, too little for a 0.3 s fade but enough for one of 0.1 s.
    harness.advance(0.15f);
    // The fade is over: the menu's scene runs alone, not inside the fade.
    ASSERT_TRUE(mainMenuShown());
    EXPECT_EQ(qz::Director::getInstance()->getRunningScene(), mainScene::_this->getParent())
        << "a 0.1 s fade, not the 0.3 s one";
}

// The first case meets its minimum, as 1.2 equals 1.2.0, but is behind 1.3, so the update is
// merely offered. In the second, 1.2.9 is below 1.10 because 2 is less than 10, and the minimum's
// message wins over the newer version's. Versions of 0.0.0 ask for nothing, and an application
// newer than both values passes.
TEST_F(IntroChain, VersionCheckAlerts) {
    struct Case {
        const char* app;
        const char* current;
        const char* minimum;
        const char* alertKey;  // null: none
    } cases[] = {
        {"1.2", "1.3", "1.2.0", "alarm_msg_update_cur_ver"},
        {"1.2.9", "1.10", "1.10", "alarm_msg_update_min_ver"},
        {"1.0", "0.0.0", "0.0.0", nullptr},
        {"1.10", "1.9", "1.9", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        serverSaid(c.current, c.minimum);
        launch(c.app);
        // 1.0 s is past the 0.91 s of waits, so an alert, if there is one, is open by now.
        harness.advance(1.0f);
        popupAlert* alert = topAlert();
        if (c.alertKey == nullptr) {
            EXPECT_EQ(alert, nullptr);
            harness.advance(0.4f);
            EXPECT_TRUE(mainMenuShown());
        } else {
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->messageLabel->getString(), text(c.alertKey));
            EXPECT_EQ(alert->dimOpacity, 140);
            // Closed here so that topAlert() in the next round cannot find this one.
            alert->onClose();
        }
        ServiceClient::getInstance()->resetForTesting();
    }
}

// The check reads the version the host reports, the one the settings
// screen shows, not a number of its own: a host far ahead of the build's
// own number passes a minimum the build's number would fail.
TEST_F(IntroChain, ChecksTheVersionTheHostReports) {
    struct NewHost : HostBridge {
        std::string getAppVersion() override { return "99.0"; }
    } host;
    // The host is a local object, so the pointer must be taken back before the test body ends.
    // That happens ahead of the expectations below.
    HostBridge::setCurrent(&host);
    // launch() would put in a fixed version; this test needs the default source, the one that asks
    // the host.
    introScene::appVersion = savedDefault();
    serverSaid("99.0", "50.0");
    harness.runScene(introScene::createScene());
    harness.advance(1.0f);
    popupAlert* alert = topAlert();
    harness.advance(0.4f);
    HostBridge::setCurrent(nullptr);
    EXPECT_EQ(alert, nullptr);
    EXPECT_TRUE(mainMenuShown());
    if (alert != nullptr) {
        alert->onClose();
    }
}

TEST_F(IntroChain, NoToTheNewerVersionLeadsToTheMenu) {
    serverSaid("1.3", "1.2.0");
    launch("1.2");
    harness.advance(1.0f);
    popupAlert* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->buttons.size(), 2u);
    EXPECT_EQ(alert->buttons[0].type, popupAlert::BTN_NO);
    EXPECT_EQ(alert->buttons[1].type, popupAlert::BTN_YES);
    // NO hands control back to the chain, which makes the menu; the 0.4 s that follow cover its
    // 0.3 s fade.
    alert->onClick(popupAlert::BTN_NO);
    harness.advance(0.4f);
    EXPECT_TRUE(mainMenuShown());
    EXPECT_FALSE(harness.director()->isEnding());
}

TEST_F(IntroChain, YesToTheNewerVersionOpensTheDownloadPageAndEndsTheGame) {
    host_test::InstalledHost host;  // a desktop: no store
    serverSaid("1.3", "1.2.0");
    launch("1.2");
    harness.advance(1.0f);
    ASSERT_NE(topAlert(), nullptr);
    topAlert()->onClick(popupAlert::BTN_YES);
    // The comparison with a list of one also fails if the page is opened twice.
    EXPECT_EQ(host.opened, std::vector<std::string>{"https://github.com/bridgeline/Bridgeline/releases"});
    EXPECT_TRUE(harness.director()->isEnding());
}

TEST_F(IntroChain, TooOldAVersionNeverShowsTheMenu) {
    host_test::InstalledHost host;
    serverSaid("1.10", "1.10");
    launch("1.2.9");
    harness.advance(1.0f);
    popupAlert* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->buttons.size(), 1u);
    EXPECT_EQ(alert->buttons[0].type, popupAlert::BTN_OK);
    // Waiting far beyond the delays and the fade shows that no timer leads past this alert.
    harness.advance(2.0f);
    EXPECT_EQ(mainScene::_this, nullptr);
    harness.pressBack();  // the one answer: update, and the game ends
    EXPECT_EQ(host.opened, std::vector<std::string>{"https://github.com/bridgeline/Bridgeline/releases"});
    EXPECT_TRUE(harness.director()->isEnding());
    EXPECT_EQ(mainScene::_this, nullptr);
}

TEST_F(IntroChain, NeverReachedSkipsTheCheck) {
    ServiceClient::getInstance()->load();
    // These values would stop version 1.0 if they were used, but storeReached(true) is left out on
    // purpose.
    ServiceClient::getInstance()->storeAppValues({"9.0", "9.0", false});
    launch("1.0");
    harness.advance(1.0f);
    EXPECT_EQ(topAlert(), nullptr);
    harness.advance(0.4f);
    EXPECT_TRUE(mainMenuShown());
}

// Fixture that leaves the counter at 1, the version check's own step, with no delay left to end
// it. Each test then decides which step ends first.
class PendingSteps : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        introScene::migrationWorker = [this] { ++workers; };
        scene = introScene::createScene();
        harness.runScene(scene);
        intro = introScene::_this;
        // The steps are driven by hand here, not by the chain's delays.
        intro->stopAllActions();
    }
    // The version check's own step, as checkVersion gives it back.
    void versionCheckDone() { intro->replaceMainScene(); }

    qz::Scene* scene = nullptr;
    // Valid until the fade to the menu is over, since the start-up screen is removed then.
    introScene* intro = nullptr;
    int workers = 0;
};

TEST_F(PendingSteps, MigrationEndingFirstLetsTheCheckShowTheMenu) {
    intro->startDataMigration();
    EXPECT_EQ(workers, 1);
    // One step for the version check and one for the migration.
    EXPECT_EQ(intro->getPendingSteps(), 2);
    ASSERT_NE(intro->getMigrationLabel(), nullptr);
    intro->migrationRate(7.0f / 15.0f);
    harness.step();
    EXPECT_EQ(intro->getMigrationLabel()->getString(), introScene::migrationText(7.0f / 15.0f));
    // A share above 1 is the report that ends the migration; 7/15 above was mere progress and left
    // the counter alone.
    intro->migrationRate(1.5f);
    harness.step();  // the report is carried out on the main thread
    EXPECT_EQ(intro->getPendingSteps(), 1);
    EXPECT_EQ(mainScene::_this, nullptr);
    versionCheckDone();
    EXPECT_EQ(intro->getPendingSteps(), 0);
    harness.advance(0.4f);
    EXPECT_TRUE(mainMenuShown());
}

TEST_F(PendingSteps, CheckEndingFirstWaitsForTheMigration) {
    intro->startDataMigration();
    versionCheckDone();
    harness.advance(0.5f);
    EXPECT_EQ(mainScene::_this, nullptr) << "the migration still runs";
    intro->migrationRate(1.5f);
    harness.advance(0.4f);
    EXPECT_TRUE(mainMenuShown());
}

TEST_F(PendingSteps, ALateExtraReportShowsTheMenuOnlyOnce) {
    versionCheckDone();
    mainScene* shown = mainScene::_this;
    ASSERT_NE(shown, nullptr);
    // The counter is already 0. It must not go below that, and the menu already made must not be
    // replaced by a second one.
    intro->replaceMainScene();
    EXPECT_EQ(intro->getPendingSteps(), 0);
    harness.advance(0.4f);
    EXPECT_EQ(mainScene::_this, shown);
}

// With no worker nobody would ever report the end, so an added step would keep the menu away for
// good.
TEST_F(PendingSteps, WithoutAWorkerNoStepIsAdded) {
    introScene::migrationWorker = nullptr;
    intro->startDataMigration();
    EXPECT_EQ(intro->getPendingSteps(), 1);
    EXPECT_EQ(intro->getMigrationLabel(), nullptr);
}

// The progress line: dark brown, centred near the bottom of the splash,
// drawn at half its size over everything, until the first report.
TEST_F(PendingSteps, TheProgressLineSitsCentredNearTheBottom) {
    intro->startDataMigration();
    const qz::Label* label = intro->getMigrationLabel();
    ASSERT_NE(label, nullptr);
    const qz::Size win = qz::Director::getInstance()->getWinSize();
    EXPECT_EQ(label->getColor(), qz::Color3B(62, 33, 7));
    EXPECT_EQ(label->getPosition(), qz::Vec2(win.width * 0.5f, 80));
    EXPECT_EQ(label->getAnchorPoint(), qz::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    EXPECT_EQ(label->getSystemFontName(), "Helvetica");
    // Drawn at scale 0.5, the 46 point text appears as 23 points.
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 46.0f);
    EXPECT_EQ(label->getLocalZOrder(), 999999);
    EXPECT_EQ(label->getString(), LocalizeManager::getInstance()->getString("Data_Migration", nullptr));
    // Ends both steps so that the test finishes with the menu shown, not with a migration pending.
    intro->migrationRate(1.5f);
    versionCheckDone();
    harness.advance(0.4f);
}

// The words on one line, the share below them with one decimal.
TEST(IntroMigration, ProgressTextIsTheWordsThenTheShareOnTheNextLine) {
    const std::string words = LocalizeManager::getInstance()->getString("Data_Migration", nullptr);
    EXPECT_EQ(introScene::migrationText(0.467f), words + "\n(46.7%)");
    EXPECT_EQ(introScene::migrationText(0.0f), words + "\n(0.0%)");
}
