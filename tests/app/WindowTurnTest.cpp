// A window turned while the achievements or the leaderboards are open: the
// list is laid out again for the window, and the screen under it too, so
// that back returns to a screen of the new shape.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "CommonSrc3/_common/GameCenterManager.h"
#include "CommonSrc3/_common/desktop/LocalGameServices.h"
#include "engine/Director.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "game/GameManager.h"
#include "game/app/WindowTurn.h"
#include "game/catalog/GameServiceIds.h"
#include "popups/toastMgr.h"
#include "scenes/GameServiceList.h"
#include "scenes/GameServiceScreens.h"
#include "scenes/LocalizedText.h"
#include "scenes/sceneAchievements.h"
#include "scenes/sceneLeaderboards.h"
#include "scenes/sceneStatistics.h"
#include "tests/engine/harness/EngineHarness.h"
#include "tests/platform/PlatformSandbox.h"

namespace {

// Turns an upright design to fit a window wider than tall while a list from the game services is
// open. Each round opens the statistics screen, puts a list over it, lets WindowTurn::follow() do
// the turn and then goes back, checking that both screens were built anew. The fixture brings up
// the desktop game services first, because the lists belong to them. This size is the window's;
// swapped, it is the upright design of 640 by 1136.
constexpr qz::Size kAcross{1136, 640};

// Depth first, and it also goes into the children of a label. Results are appended, so the caller
// passes an empty vector.
void collectLabels(qz::Node* node, std::vector<qz::Label*>& out) {
    for (qz::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<qz::Label*>(child)) {
            out.push_back(label);
        }
        collectLabels(child, out);
    }
}

// The bounding box is in the parent's coordinates, so the node must have a parent. Converting two
// opposite corners takes in scale and position, but holds only while no parent is rotated.
qz::Rect worldBox(const qz::Node* node) {
    const qz::Rect box = node->getBoundingBox();
    const qz::Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
    const qz::Vec2 b = node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// An upright design in a window wider than tall: the next WindowTurn::follow
// turns it.
class WindowTurnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok());
        qz::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/img_common.plist");
        GameManager::getInstance()->setWindowSize({});
        toastMgr::getInstance()->clear();
        manager = GameCenterManager::getInstance();
        manager->reset();
        GameCenterManager::Services services;
        services.factory = createDesktopGameServices;
        manager->setServices(services);
        installGameServiceScreens();
        manager->init(false, nullptr, nullptr);
        // The login is checked after one step of the engine, not directly after init().
        harness.step();
        ASSERT_TRUE(manager->isGameCenterLogin());
    }
    void TearDown() override {
        LocalGameServices::setScreens({});
        manager->reset();
        manager->setServices({});
        toastMgr::getInstance()->clear();
        GameManager* game = GameManager::getInstance();
        // The game manager outlives the test and holds a reference of its own to this node, so it
        // is taken out of the tree, released and set to null.
        if (game->backEffect != nullptr) {
            game->backEffect->removeFromParentAndCleanup(true);
            game->backEffect->release();
            game->backEffect = nullptr;
        }
    }
    static _baseSceneLayer* runningScreen() {
        qz::Scene* scene = qz::Director::getInstance()->getRunningScene();
        return scene != nullptr ? qz::findInTree<_baseSceneLayer>(scene) : nullptr;
    }

    qz::testing::PlatformSandbox sandbox;
    qz::testing::EngineHarness harness{kAcross, {kAcross.height, kAcross.width}};
    GameCenterManager* manager = nullptr;
};

}  // namespace

TEST_F(WindowTurnTest, AnOpenListAndTheScreenUnderItFollowTheTurn) {
    const struct {
        const char* name;
        void (*open)();
        const char* firstGroup;
        const char* secondGroup;
    } lists[] = {
        {"achievements", openAchievementsScreen, "gs_levels_cleared", "gs_perfect_solves"},
        {"leaderboards", openLeaderboardsScreen, "gs_pack_times", "gs_time_attack"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        // The round before left the design across; each list has to start upright again.
        harness.director()->setDesignResolutionSize(kAcross.height, kAcross.width);
        harness.runScene(sceneStatistics::createScene());
        _baseSceneLayer* under = runningScreen();
        ASSERT_NE(dynamic_cast<sceneStatistics*>(under), nullptr);
        // Kept alive, so that a screen built anew cannot take its address.
        under->retain();
        list.open();
        harness.step(2);
        auto* upright = dynamic_cast<GameServiceList*>(runningScreen());
        ASSERT_NE(upright, nullptr);
        // Retained because its address and its type are still compared after the turn has replaced
        // it.
        upright->retain();

        ASSERT_EQ(WindowTurn::follow(), WindowTurn::Outcome::kDone);
        harness.step(2);
        EXPECT_EQ(harness.designSize().width, kAcross.width);
        auto* across = dynamic_cast<GameServiceList*>(runningScreen());
        ASSERT_NE(across, nullptr);
        EXPECT_NE(across, upright) << "the list was not built again";
        // The same kind of list must come back, achievements for achievements, not merely some
        // GameServiceList.
        EXPECT_EQ(typeid(*across), typeid(*upright));
        std::vector<qz::Label*> labels;
        collectLabels(across, labels);
        // Guards the loop below, which would pass without checking anything if no labels were
        // found.
        ASSERT_GT(labels.size(), 10u);
        // A heading that is not found leaves -1, which fails the checks after the loop.
        float firstX = -1.0f;
        float secondX = -1.0f;
        for (const qz::Label* label : labels) {
            const qz::Rect r = worldBox(label);
            // Half a unit of tolerance for rounding at each edge of the window.
            EXPECT_GE(r.getMinX(), -0.5f) << label->getString();
            EXPECT_LE(r.getMaxX(), kAcross.width + 0.5f) << label->getString();
            EXPECT_GE(r.getMinY(), -0.5f) << label->getString();
            EXPECT_LE(r.getMaxY(), kAcross.height + 0.5f) << label->getString();
            if (label->getString() == localizedText(list.firstGroup)) {
                firstX = r.getMinX();
            } else if (label->getString() == localizedText(list.secondGroup)) {
                secondX = r.getMinX();
            }
        }
        // The two groups side by side.
        EXPECT_GE(firstX, 0.0f);
        EXPECT_LT(firstX, kAcross.width / 2);
        // The middle is at 568: the first heading starts left of it and the second at or right of
        // it. In a single column both would start on the left.
        EXPECT_GE(secondX, kAcross.width / 2);

        // Back returns to the screen it came from, built anew for the window.
        across->clickBack(nullptr);
        harness.step(2);
        // One scene left means the list was taken off the stack and not covered by another screen.
        EXPECT_EQ(harness.director()->getSceneCount(), 1u);
        _baseSceneLayer* back = runningScreen();
        EXPECT_NE(dynamic_cast<sceneStatistics*>(back), nullptr);
        EXPECT_NE(back, under) << "the screen under the list kept its upright layout";
        // Balances the two retain() calls, once the addresses are no longer compared.
        upright->release();
        under->release();
    }
}
