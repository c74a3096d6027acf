// Where the game screen goes when the player leaves it: the level select,
// the pack list, or (time attack) the time-attack menu.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "scenes/sceneTimeAttackMenu.h"
#include "tests/scenes/MenuFixture.h"

namespace {

using gamescene_test::Place;
using menus_test::MenuFixture;

class SceneGameExits : public MenuFixture {};

}  // namespace

TEST_F(SceneGameExits, RegularPlayLeavesForTheLevelSelectOrThePackList) {
    const struct {
        const char* how;
        Place at;
        std::function<void(sceneGame*)> leave;
        bool toPackList;
    } cases[] = {
        {"back button", {0, 1, 0}, [this](sceneGame* s) { harness.tap(centreOf(s->getBackItem())); }, false},
        {"back key", {0, 1, 0}, [this](sceneGame*) { harness.pressBack(); }, false},
        {"previous on the first level", {0, 0, 0}, [](sceneGame* s) { s->clickPrev(nullptr); }, true},
        {"next past the last page",
         {0, 3, 0},
         [this](sceneGame* s) {
             game->levelNo = 29;
             s->nextGame();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        playRegular(c.at.pack, c.at.page, c.at.level);
        // As the level select leaves it: the page of the tile tapped.
        privateInfo::sharedInfo()->updatePageNoWithGameNo(c.at.pack, c.at.page, false);
        sceneGame* screen = openScene();
        ASSERT_NE(screen, nullptr);
        c.leave(screen);
        // The buttons are off through the fade: no second way out.
        EXPECT_FALSE(screen->getHudMenu()->isEnabled());
        EXPECT_FALSE(screen->getBackItem()->isEnabled());
        harness.advance(kAfterFade);
        if (c.toPackList) {
            EXPECT_NE(shown<scenePlayGameMenu>(), nullptr) << shownName();
        } else {
            ASSERT_NE(shown<sceneLevelMenu>(), nullptr) << shownName();
            harness.advance(sceneLevelMenu::kBuildDelay);
            // The level select opens on the page of the pack last played.
            EXPECT_EQ(shown<sceneLevelMenu>()->getShownPage(), game->pageNo);
        }
        EXPECT_EQ(game->gameNo, c.at.pack);
    }
}

TEST_F(SceneGameExits, TimeAttackLeavesForTheTimeAttackMenu) {
    playRegular(0, 0, 0);
    game->gameMode = kGameModeTimeAttack;
    sceneGame* screen = openScene();
    ASSERT_NE(screen, nullptr);
    harness.tap(centreOf(screen->getBackItem()));
    EXPECT_FALSE(screen->getBackItem()->isEnabled());
    harness.advance(kAfterFade);
    EXPECT_NE(shown<sceneTimeAttackMenu>(), nullptr) << shownName();
}
