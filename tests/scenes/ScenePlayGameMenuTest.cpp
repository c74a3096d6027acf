// The pack list: its rows and progress, row taps against drags, and back.
#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "scenes/ScreenExits.h"
#include "scenes/gamePackCell.h"
#include "tests/scenes/MenuFixture.h"
#include "toolkit/ListViewEx.h"

namespace {

using menus_test::MenuFixture;

class ScenePlayGameMenuTest : public MenuFixture {
  protected:
    // The back test sets mainMenu to a lambda that refers to a local counter. It is cleared here
    // so that a later test cannot call it after that counter is gone, even when the test stops
    // early at a failed assertion.
    void TearDown() override {
        ScreenExits::mainMenu = nullptr;
        MenuFixture::TearDown();
    }
    // The result is null when the list has no cell at that index or when the cell is of another
    // type. Tests scroll a far row into view before they ask for it.
    gamePackCell* row(const scenePlayGameMenu* menu, int idx) const {
        return dynamic_cast<gamePackCell*>(menu->getListView()->itemAtIndex(idx));
    }
    // A fatal assertion cannot be used in a function that returns a value, so a missing row is
    // reported with EXPECT and the origin is returned.
    qz::Vec2 rowCentre(const scenePlayGameMenu* menu, int idx) const {
        gamePackCell* cell = row(menu, idx);
        EXPECT_NE(cell, nullptr) << idx;
        return cell != nullptr ? cell->convertToWorldSpace({kWidth / 2, gamePackCell::kHeight / 2})
                               : qz::Vec2();
    }
};

}  // namespace

TEST_F(ScenePlayGameMenuTest, ListsEveryPackInOrderWithItsProgress) {
    solveFirst(0, 3);
    // The level is solved on page 1 and not on page 0, so "1/120" also shows that progress is
    // counted over the whole pack.
    solve(4, 1, 0, true);
    scenePlayGameMenu* menu = openPackList();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPackOrder().size(), 15u);
    ListViewEx* list = menu->getListView();
    EXPECT_EQ(list->getRowCount(), 15);
    // The offset is 0 at the top of the list, so the first row's place can be checked against the
    // inset before anything scrolls.
    EXPECT_EQ(list->getContentOffset(), 0);
    // The first row starts below the title picture.
    EXPECT_FLOAT_EQ(row(menu, 0)->convertToWorldSpace({0, gamePackCell::kHeight}).y,
                    kHeight - scenePlayGameMenu::kLeadingInset);
    const struct {
        int pack;
        const char* name;
        const char* progress;
    } rows[] = {{0, "Regular1 Pack", "3/120"},
                {2, "5x5 Mania Pack", "0/180"},
                {4, "7x7 Mania Pack", "1/120"},
                {14, "8x8 Mania2 Pack", "0/120"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pack);
        // The scroll is not animated, so the row can be read straight away without running frames.
        list->scrollToRow(r.pack, false);
        gamePackCell* cell = row(menu, r.pack);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getPack(), r.pack);
        EXPECT_EQ(cell->getCellMode(), gamePackCell::kModePack);
        EXPECT_EQ(cell->getNameLabel()->getString(), r.name);
        EXPECT_EQ(cell->getNameLabel()->getColor(), qz::Color3B(gGameInfo[r.pack].color));
        EXPECT_EQ(cell->getDescLabel()->getString(), gGameInfo[r.pack].desc);
        EXPECT_EQ(cell->getProgressLabel()->getString(), r.progress);
    }
    // The list ends 8 below its last row.
    list->setContentOffset(list->getMaxOffset());
    // At the greatest offset the last row's bottom edge stands exactly the trailing inset above
    // the window's bottom.
    EXPECT_FLOAT_EQ(row(menu, 14)->convertToWorldSpace({0, 0}).y, scenePlayGameMenu::kTrailingInset);
}

TEST_F(ScenePlayGameMenuTest, ARowOpensTheLevelSelectOfThatPackOnItsStoredPage) {
    privateInfo::sharedInfo()->updatePageNoWithGameNo(5, 3, false);
    scenePlayGameMenu* menu = openPackList();
    ASSERT_NE(menu, nullptr);
    // Scrolling to row 4 brings row 5 into view a little below it, so that the tap falls on a
    // visible row.
    menu->getListView()->scrollToRow(4, false);
    harness.tap(rowCentre(menu, 5));
    EXPECT_EQ(game->gameNo, 5);
    harness.advance(kAfterFade);
    sceneLevelMenu* levels = shown<sceneLevelMenu>();
    ASSERT_NE(levels, nullptr) << shownName();
    // The level select fills itself in a moment after it appears, so its title and page are read
    // after that delay.
    harness.advance(sceneLevelMenu::kBuildDelay);
    EXPECT_EQ(levels->getTitleLabel()->getString(), "Double Cross Pack");
    EXPECT_EQ(levels->getShownPage(), 3);
}

TEST_F(ScenePlayGameMenuTest, ADragScrollsTheListAndOpensNothing) {
    scenePlayGameMenu* menu = openPackList();
    ASSERT_NE(menu, nullptr);
    const qz::Vec2 from = rowCentre(menu, 3);
    harness.touchDown(from);
    // The finger moves 30 a frame, ten times, 300 in all. Moving in frames lets the list follow it
    // as in a real drag.
    for (int i = 1; i <= 10; ++i) {
        harness.step();
        harness.touchMove(from + qz::Vec2(0, 30.0f * static_cast<float>(i)));
    }
    harness.advance(0.3f);
    harness.touchUp(from + qz::Vec2(0, 300));
    // The bound is 200 and not 300, which leaves room for the part of the drag that the list does
    // not follow.
    EXPECT_GT(menu->getListView()->getContentOffset(), 200);
    harness.advance(kAfterFade);
    // The finger came down on row 3, so a drag mistaken for a tap would have opened that pack by
    // now.
    EXPECT_EQ(shown<scenePlayGameMenu>(), menu);
}

TEST_F(ScenePlayGameMenuTest, BackButtonAndBackKeyGoToTheMainMenu) {
    int mainMenus = 0;
    ScreenExits::mainMenu = [&mainMenus] { ++mainMenus; };
    scenePlayGameMenu* menu = openPackList();
    ASSERT_NE(menu, nullptr);
    harness.tap({40, kHeight - 40});
    // The count is checked without letting time pass: the hook has to be called by the tap itself.
    EXPECT_EQ(mainMenus, 1);
    // The hook does no more than count, so no other screen has come up. The list is opened anew
    // for the back key to start from a fresh one.
    menu = openPackList();
    harness.pressBack();
    EXPECT_EQ(mainMenus, 2);
    // Without a main menu to go to, the list stays.
    ScreenExits::mainMenu = nullptr;
    menu = openPackList();
    harness.pressBack();
    harness.advance(kAfterFade);
    EXPECT_EQ(shown<scenePlayGameMenu>(), menu);
}
