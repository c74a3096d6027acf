// The level select from the keyboard: the back button and the tiles of the
// page on show in reading order, the pages turned and stored by keys, and
// Enter doing what a tap on the tile does.
#include <gtest/gtest.h>

#include "engine/input/KeyFocus.h"
#include "tests/scenes/MenuFixture.h"
#include "toolkit/SlidingMenuGridKeys.h"

namespace {

using menus_test::MenuFixture;

class SceneLevelMenuKeysTest : public MenuFixture {
  protected:
    // The index counts through all pages, not within the one on show: tile k of page p is p *
    // kLevelsPerPage + k. It is -1 while the focus is on something other than a tile, such as the
    // back button.
    int focusedTile(const sceneLevelMenu* menu) const { return menu->getGrid()->keys().focusedIndex(); }
};

}  // namespace

TEST_F(SceneLevelMenuKeysTest, TabGoesFromTheBackButtonOverThePagesTilesInOrder) {
    // Opening on page 1 tells the page's own tiles from the first ones of the pack: the first tile
    // reached must have index kLevelsPerPage, not 0.
    privateInfo::sharedInfo()->updatePageNoWithGameNo(0, 1, false);
    sceneLevelMenu* menu = openLevelMenu(0);
    ASSERT_NE(menu, nullptr);
    harness.pressKey(qz::KeyCode::Tab);
    ASSERT_NE(qz::KeyFocus::getInstance()->getFocusedItem(), nullptr);
    EXPECT_EQ(focusedTile(menu), -1) << "the back button first";
    for (int k = 0; k < sceneLevelMenu::kColumns * sceneLevelMenu::kRows; ++k) {
        harness.pressKey(qz::KeyCode::Tab);
        ASSERT_EQ(focusedTile(menu), kLevelsPerPage + k) << k;
    }
}

TEST_F(SceneLevelMenuKeysTest, ArrowsPastTheEdgeTurnAndStoreThePage) {
    sceneLevelMenu* menu = openLevelMenu(0);
    ASSERT_NE(menu, nullptr);
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Down);  // tile 5: second row, first column
    // The focus starts at tile 5, the first of five in its row. Four presses take it to 9, and the
    // fifth goes past the edge to the next page.
    for (int i = 0; i < sceneLevelMenu::kColumns; ++i) {
        harness.pressKey(qz::KeyCode::Right);
    }
    EXPECT_EQ(menu->getGrid()->getCurrentPage(), 1);
    EXPECT_EQ(privateInfo::sharedInfo()->getPageNoWithGameNo(0), 1);
    EXPECT_EQ(menu->getDotsNode()->getChildByTag(1)->getColor(), sceneLevelMenu::kDotOn);
    // Page, stored number and dot change with the key press itself; the grid's position is checked
    // after the slide has had time to end.
    harness.advance(0.4f);
    EXPECT_EQ(menu->getGrid()->getPosition(), qz::Vec2(-kWidth, 0));
    // The row is kept over the page turn: leaving the second row on the right enters the second
    // row of page 1 at its first column.
    EXPECT_EQ(focusedTile(menu), kLevelsPerPage + 5);
    harness.pressKey(qz::KeyCode::Left);
    harness.advance(0.4f);
    EXPECT_EQ(menu->getGrid()->getCurrentPage(), 0);
    // Going back enters from the right, so the focus lands on the last column of the same row, 5 +
    // 4 = 9.
    EXPECT_EQ(focusedTile(menu), 9);
}

TEST_F(SceneLevelMenuKeysTest, EnterOpensTheFocusedLevelAsATapDoes) {
    privateInfo::sharedInfo()->updatePageNoWithGameNo(0, 1, false);
    sceneLevelMenu* menu = openLevelMenu(0);
    ASSERT_NE(menu, nullptr);
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Tab);
    // The second Tab reached tile 0, so this moves to tile 1. Levels count from 0 inside and from
    // 1 on the title, hence levelNo 1 and "Level 2".
    harness.pressKey(qz::KeyCode::Right);
    harness.pressKey(qz::KeyCode::Enter);
    EXPECT_EQ(game->pageNo, 1);
    EXPECT_EQ(game->levelNo, 1);
    EXPECT_EQ(game->cellCount, 5);
    harness.advance(kAfterFade);
    ASSERT_NE(shown<sceneGame>(), nullptr) << shownName();
    waitForBoard();
    EXPECT_EQ(sceneGame::_this->getTitleLabel()->getString(), "Level 2");
}

TEST_F(SceneLevelMenuKeysTest, EnterOnALockedTileShowsWhereToGoOn) {
    sceneLevelMenu* menu = openLevelMenu(1);  // all but its first level locked
    ASSERT_NE(menu, nullptr);
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Right);
    // Space is pressed here instead of Enter, so the test also covers that it sets off the focused
    // tile.
    harness.pressKey(qz::KeyCode::Space);
    harness.advance(0.3f);
    EXPECT_NE(openAlert(), nullptr);
    // The wait is as long as a change of screen takes. The same menu still being shown means that
    // no level was opened behind the alert.
    harness.advance(kAfterFade);
    EXPECT_EQ(shown<sceneLevelMenu>(), menu) << shownName();
}
