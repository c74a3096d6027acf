// The achievements and leaderboards screens, reached the way the main menu
// reaches them: through GameCenterManager and the desktop's local service.
// Pictures in English and Korean go to <build>/screenshots/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonSrc3/_common/GameCenterManager.h"
#include "CommonSrc3/_common/LocalizeManager.h"
#include "CommonSrc3/_common/desktop/LocalGameServices.h"
#include "engine/text/Label.h"
#include "game/catalog/GameInfo.h"
#include "game/catalog/GameServiceIds.h"
#include "scenes/GameServiceScreens.h"
#include "scenes/sceneAchievements.h"
#include "scenes/sceneLeaderboards.h"
#include "tests/platform/PlatformSandbox.h"
#include "tests/scenes/GameSceneFixture.h"
#include "tests/scenes/ScreenTestSupport.h"

namespace {

using qz::testing::CountingScreen;
using qz::testing::ScreenTest;

// Every text on a screen, in drawing order.
std::vector<std::string> texts(qz::Node* node) {
    // Walks the tree depth first: a label's text comes before the texts of its children, and the
    // node passed in adds no text of its own.
    std::vector<std::string> out;
    for (qz::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<qz::Label*>(child)) {
            out.push_back(label->getString());
        }
        for (const std::string& text : texts(child)) out.push_back(text);
    }
    return out;
}

// Compares whole label texts, so looking for "0 / 4000" does not match a label that reads "30 /
// 4000".
bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Runs the manager on the desktop service, sends it a fixed set of results through report() and
// checks the screen that ends up on stage.
class GameServiceScreens : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        manager = GameCenterManager::getInstance();
        manager->reset();
        GameCenterManager::Services services;
        // The factory and the screens are both in place before init, and the login must be
        // complete one frame after it.
        services.factory = createDesktopGameServices;
        manager->setServices(services);
        installGameServiceScreens();
        manager->init(false, nullptr, nullptr);
        harness.step();
        ASSERT_TRUE(manager->isGameCenterLogin());
    }
    void TearDown() override {
        LocalGameServices::setScreens({});
        manager->reset();
        manager->setServices({});
        // The Screenshots test ends in Korean, so English is set again for the tests that follow
        // in the same process.
        LocalizeManager::getInstance()->setSelectLanguage(LANGUAGE_ENGLISH);
        ScreenTest::TearDown();
    }
    // Sends the same totals to every milestone: 30 clears and 12 perfect clears, whatever the
    // goal. Goals of 10 and 25 are therefore reached by the clears, while a goal of 50 shows "30 /
    // 50" and a perfect goal of 25 shows "12 / 25".
    void report() {
        for (int i = 0; i < kAcmMilestones; ++i) {
            ACM_INFO clear{gClearAcmId[i], 30, gAcmGoal[i]};
            ACM_INFO perfect{gPerfectAcmId[i], 12, gAcmGoal[i]};
            manager->sendAchievement(clear);
            manager->sendAchievement(perfect);
        }
        // The slower time goes first, so the faster one has to replace it: 95000 ms would read
        // 1:35.000, and 83456 ms reads 1:23.456.
        SCORE_INFO slow{gGameCenterId[0].leaderboardId, 95000};
        SCORE_INFO fast{gGameCenterId[0].leaderboardId, 83456};
        SCORE_INFO boards{gTimeAttackRankId[2], 14};
        manager->uploadScore(slow);
        manager->uploadScore(fast);
        manager->uploadScore(boards);
        harness.step(3);
    }
    // The first child of the running scene, or null when there is no scene or it has no children.
    qz::Node* topScreen() {
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        return scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }

    // As a member it is built before SetUp runs, so the sandbox is already there when the manager
    // starts.
    qz::testing::PlatformSandbox sandbox;
    GameCenterManager* manager = nullptr;
};

}  // namespace

TEST_F(GameServiceScreens, AchievementsShowProgressAndBackReturns) {
    CountingScreen* menu = runScreen();
    report();
    openAchievementsScreen();
    harness.step(2);
    auto* screen = dynamic_cast<sceneAchievements*>(topScreen());
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> all = texts(screen);
    EXPECT_TRUE(has(all, "Clear 10 levels"));
    EXPECT_TRUE(has(all, "Unlocked")) << "10 and 25 of 30 are reached";
    EXPECT_TRUE(has(all, "30 / 50"));
    EXPECT_TRUE(has(all, "12 / 25"));
    EXPECT_TRUE(has(all, "0 / 4000") == false);
    EXPECT_TRUE(has(all, "30 / 4000"));

    harness.pressBack();
    harness.step(2);
    // Comparing pointers shows that the very same menu object is back on stage, not a new one
    // built in its place.
    EXPECT_EQ(topScreen(), menu);
    EXPECT_EQ(menu->backPresses, 0) << "the back key went to the list, not the menu";
}

TEST_F(GameServiceScreens, LeaderboardsShowTheBestAndItsDay) {
    runScreen();
    report();
    openLeaderboardsScreen();
    harness.step(2);
    auto* screen = dynamic_cast<sceneLeaderboards*>(topScreen());
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> all = texts(screen);
    EXPECT_TRUE(has(all, "Regular1 Pack"));
    EXPECT_TRUE(has(all, "1:23.456")) << "the faster of the two times";
    EXPECT_FALSE(has(all, "1:35.000"));
    EXPECT_TRUE(has(all, "14 boards"));
    EXPECT_TRUE(has(all, sceneLeaderboards::formatDay(std::time(nullptr))));
}

TEST(GameServiceScreenFormats, TimesAndDays) {
    EXPECT_EQ(sceneLeaderboards::formatMilliseconds(83456), "1:23.456");
    EXPECT_EQ(sceneLeaderboards::formatMilliseconds(5), "0:00.005");
    // 3723004 ms is 1 hour, 2 minutes, 3 seconds and 4 ms. With an hour in front the minutes take
    // two digits, while the shorter times above start with a single one. A negative time is shown
    // as zero.
    EXPECT_EQ(sceneLeaderboards::formatMilliseconds(3723004), "1:02:03.004");
    EXPECT_EQ(sceneLeaderboards::formatMilliseconds(-4), "0:00.000");
    // Only the length is checked, so the result holds whichever calendar day a time zone gives to
    // time 0.
    EXPECT_EQ(sceneLeaderboards::formatDay(0).size(), 10u);
}

TEST_F(GameServiceScreens, Screenshots) {
    for (const char* code : {"en", "ko"}) {
        // The language is chosen before the screens are opened, so their texts are built in it.
        // Each pass starts from a fresh menu and reports the same results again.
        LocalizeManager::getInstance()->setSelectLanguage(std::string(code) == "ko" ? LANGUAGE_KOREAN
                                                                                    : LANGUAGE_ENGLISH);
        runScreen();
        report();
        openAchievementsScreen();
        harness.step(2);
        ASSERT_NE(dynamic_cast<sceneAchievements*>(topScreen()), nullptr);
        std::string path = gamescene_test::screenshotPath(std::string("achievements_") + code + ".png");
        ASSERT_TRUE(harness.saveFrame(path)) << path;
        // The list has to close before the leaderboards open, so that they too start from the
        // menu.
        harness.pressBack();
        harness.step(2);
        openLeaderboardsScreen();
        harness.step(2);
        ASSERT_NE(dynamic_cast<sceneLeaderboards*>(topScreen()), nullptr);
        path = gamescene_test::screenshotPath(std::string("leaderboards_") + code + ".png");
        ASSERT_TRUE(harness.saveFrame(path)) << path;
        harness.pressBack();
        harness.step(2);
    }
}
