// The level select played by injected touches and keys: the stored page,
// the tiles and their marks, page turns, taps, locks and the way back.
#include <gtest/gtest.h>

#include "engine/drawing/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "tests/scenes/MenuFixture.h"

namespace {

using menus_test::MenuFixture;

// The helpers turn what the menu draws into plain values to compare: a tile into its texts and
// mark, the dots into colours, the alert into its message. Swipes and taps aim at real tile
// positions, so they pass through the same touch handling as a player's.
class SceneLevelMenuTest : public MenuFixture {
  protected:
    // What a tile shows: its numbers (shadow first) and its mark.
    struct TileLook {
        std::string shadow;
        std::string number;
        std::string mark;
    };
    // A tile that is missing or has no children yet gives an empty look, so a comparison fails
    // with a readable text instead of a crash.
    TileLook look(const sceneLevelMenu* menu, int page, int index) const {
        TileLook out;
        qz::LayerColor* tile = menu->tileAt(page, index);
        if (tile == nullptr || tile->getChildren().empty()) {
            return out;
        }
        qz::Node* inner = tile->getChildren().front();
        for (qz::Node* child : inner->getChildren()) {
            // The first label found fills the shadow and a later one the number. This rests on the
            // tile adding its shadow before its number, so that the number is drawn on top.
            if (auto* label = dynamic_cast<qz::Label*>(child)) {
                (out.shadow.empty() ? out.shadow : out.number) = label->getString();
            } else if (auto* sprite = dynamic_cast<qz::Sprite*>(child)) {
                // A sprite is known by its frame being the very one the cache holds under that
                // name. Sprites with another frame are passed over, so the mark stays empty on an
                // open, unsolved tile.
                for (const char* frame : {"mark_check", "mark_star", "mark_lock"}) {
                    if (sprite->getSpriteFrame() ==
                        qz::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
                        out.mark = frame;
                    }
                }
            }
        }
        return out;
    }
    std::vector<qz::Color3B> dotColours(const sceneLevelMenu* menu) const {
        std::vector<qz::Color3B> out;
        for (qz::Node* dot : menu->getDotsNode()->getChildren()) {
            out.push_back(dot->getColor());
        }
        return out;
    }
    // The swipe starts on tile 12 of the current page, so it also has to be told from a tap on
    // that tile. It moves in two halves, 40 and 80 for a dx of 80, and then waits for the page to
    // slide into place.
    void swipeLeft(const sceneLevelMenu* menu, float dx) {
        const qz::Vec2 from = tileCentre(menu, menu->getGrid()->getCurrentPage(), 12);
        harness.touchDown(from);
        harness.touchMove(from + qz::Vec2(-dx / 2, 0));
        harness.touchMove(from + qz::Vec2(-dx, 0));
        harness.touchUp(from + qz::Vec2(-dx, 0));
        harness.advance(0.4f);
    }
    std::string alertText() const {
        popupAlert* alert = openAlert();
        return alert != nullptr ? alert->messageLabel->getString() : "";
    }
};

}  // namespace

TEST_F(SceneLevelMenuTest, OpensOnTheStoredPageClampedToThePack) {
    const struct {
        int pack;
        int stored;
        // A page past the end falls back to the last one: pack 0 has four pages, so a stored 9
        // opens page 3. For pack 2, page 5 is still in range and is kept.
        int shown;
    } cases[] = {{0, 2, 2}, {0, 9, 3}, {2, 5, 5}, {2, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        privateInfo::sharedInfo()->updatePageNoWithGameNo(c.pack, c.stored, false);
        sceneLevelMenu* menu = openLevelMenu(c.pack);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getShownPage(), c.shown);
        EXPECT_EQ(menu->getGrid()->getCurrentPage(), c.shown);
        // No time passes between opening and this check, so the grid has to stand at its page from
        // the start and not scroll there.
        EXPECT_EQ(menu->getGrid()->getPosition(), qz::Vec2(-kWidth * static_cast<float>(c.shown), 0));
        const std::vector<qz::Color3B> dots = dotColours(menu);
        ASSERT_EQ(static_cast<int>(dots.size()), gGameInfo[c.pack].pageCount);
        for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
            EXPECT_EQ(dots[static_cast<std::size_t>(i)],
                      i == c.shown ? sceneLevelMenu::kDotOn : sceneLevelMenu::kDotOff);
        }
        // The clamped page is the one stored from now on.
        EXPECT_EQ(privateInfo::sharedInfo()->getPageNoWithGameNo(c.pack), c.shown);
    }
}

TEST_F(SceneLevelMenuTest, TilesShowTheLevelNumbersAndMarks) {
    // Triple Cross: must solve, two pages per board size, numbers cycling.
    solve(6, 0, 0, true);
    // Without the fourth argument the level counts as solved but earns the check mark; with it, as
    // for level 0, the tile carries the star.
    solve(6, 0, 1);
    sceneLevelMenu* menu = openLevelMenu(6);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTitleLabel()->getString(), "Triple Cross Pack");
    EXPECT_EQ(menu->getTitleLabel()->getColor(), qz::Color3B(gGameInfo[6].color));
    // The higher of two positions is taken. A window height of 960 gives 480 + 410 = 890 against
    // 960 - 110 = 850.
    EXPECT_EQ(menu->getTitleLabel()->getPositionY(), 890);  // H / 2 + 410 beats H - 110
    EXPECT_EQ(look(menu, 0, 0).mark, "mark_star");
    EXPECT_EQ(look(menu, 0, 1).mark, "mark_check");
    EXPECT_EQ(look(menu, 0, 2).mark, "");  // the first unsolved is open
    // Two levels are solved, so index 2 is the one to play next and the locks begin at index 3.
    EXPECT_EQ(look(menu, 0, 3).mark, "mark_lock");
    // Numbers run on over the two pages of a size and then start again. Page 1, index 4 is 30 + 4
    // + 1 = 35, page 2 begins at 1, and page 3, index 29 is 30 + 29 + 1 = 60.
    const struct {
        int pack, page, index;
        const char* number;
    } numbers[] = {{6, 0, 0, "1"}, {6, 1, 4, "35"}, {6, 2, 0, "1"}, {6, 3, 29, "60"}};
    for (const auto& n : numbers) {
        const TileLook tile = look(menu, n.page, n.index);
        EXPECT_EQ(tile.number, n.number) << n.page << ":" << n.index;
        EXPECT_EQ(tile.shadow, n.number);
    }
    // A continuous pack counts on across its pages.
    menu = openLevelMenu(2);
    // Here the page counts in full: 1 * 30 + 0 + 1 = 31, and 5 * 30 + 29 + 1 = 180 for the last
    // tile.
    EXPECT_EQ(look(menu, 1, 0).number, "31");
    EXPECT_EQ(look(menu, 5, 29).number, "180");
    // Tiles take the page's colour; the caption is the page's title.
    EXPECT_EQ(menu->tileAt(1, 0)->getColor(), qz::Color3B(gBoxColor[1]));
}

TEST_F(SceneLevelMenuTest, PageDotsStartFromMinusNinetyShiftedByWholeDots) {
    // Dots stand 36 apart and six of them fill -90 to 90. Fewer dots move the start by half the
    // missing number, rounded down: five move it by none and end at 54, four by one dot to -54.
    EXPECT_EQ(sceneLevelMenu::dotX(6, 0), -90);
    EXPECT_EQ(sceneLevelMenu::dotX(6, 5), 90);
    EXPECT_EQ(sceneLevelMenu::dotX(5, 0), -90);  // not centred
    EXPECT_EQ(sceneLevelMenu::dotX(4, 0), -54);
    EXPECT_EQ(sceneLevelMenu::dotX(4, 3), 54);
}

TEST_F(SceneLevelMenuTest, ASwipeTurnsAndStoresThePageAndReEntryShowsIt) {
    sceneLevelMenu* menu = openLevelMenu(0);
    ASSERT_NE(menu, nullptr);
    // A short movement must neither turn the page nor store anything, which is why both are
    // checked before the real swipes.
    swipeLeft(menu, 8);  // within the dead zone
    EXPECT_EQ(menu->getGrid()->getCurrentPage(), 0);
    EXPECT_EQ(privateInfo::sharedInfo()->getPageNoWithGameNo(0), 0);
    swipeLeft(menu, 80);
    swipeLeft(menu, 80);
    EXPECT_EQ(menu->getGrid()->getCurrentPage(), 2);
    EXPECT_EQ(privateInfo::sharedInfo()->getPageNoWithGameNo(0), 2);
    EXPECT_EQ(dotColours(menu)[2], sceneLevelMenu::kDotOn);
    EXPECT_EQ(dotColours(menu)[0], sceneLevelMenu::kDotOff);
    // The player state on disk has it too.
    privateInfo reloaded;
    // The new object is loaded from storage, so this holds only if the page turn saved the state
    // and did not just change the shared one.
    EXPECT_EQ(reloaded.getPageNoWithGameNo(0), 2);
    menu = openLevelMenu(0);
    EXPECT_EQ(menu->getShownPage(), 2);
}

TEST_F(SceneLevelMenuTest, ATapOpensTheLevelOnTheGameScreen) {
    privateInfo::sharedInfo()->updatePageNoWithGameNo(0, 1, false);
    sceneLevelMenu* menu = openLevelMenu(0);
    ASSERT_NE(menu, nullptr);
    harness.tap(tileCentre(menu, 1, 0));
    // The tap fills in the chosen level at once, before the screen fades, so these can be checked
    // without letting time pass. Page 1 of this pack holds the 5x5 boards, hence the cell count.
    EXPECT_EQ(game->pageNo, 1);
    EXPECT_EQ(game->levelNo, 0);
    EXPECT_EQ(game->cellCount, 5);
    EXPECT_EQ(game->gameMode, kGameModeRegular);
    harness.advance(kAfterFade);
    ASSERT_NE(shown<sceneGame>(), nullptr) << shownName();
    waitForBoard();
    EXPECT_EQ(sceneGame::_this->getTitleLabel()->getString(), "Level 1");
    EXPECT_EQ(sceneGame::_this->getSizeLabel()->getString(), "5x5");
}

TEST_F(SceneLevelMenuTest, ALockedTileShowsWhereToGoOnAndItsOkScrollsThere) {
    // The first unsolved level has the index of the solved count. For 65 that is page 65 / 30 = 2;
    // with 60 levels to a size it is the sixth of the second size, 65 - 60 + 1 = 6.
    const struct {
        int pack;
        int solved;  // levels solved from the first: the lock limit
        int tapPage;
        const char* text;
        int okPage;
    } cases[] = {
        {1, 3, 2, "Solve level 4 in 4x4 first.", 0},   // numbered per page
        {2, 31, 3, "Solve level 32 first.", 1},        // continuous
        {6, 65, 5, "Solve level 6 in 6x6 first.", 2},  // two pages per size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        solveFirst(c.pack, c.solved);
        privateInfo::sharedInfo()->updatePageNoWithGameNo(c.pack, c.tapPage, false);
        sceneLevelMenu* menu = openLevelMenu(c.pack);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(game->lockLimit, c.solved);
        // Tile 7 of the tapped page lies beyond the limit in each case, for instance 2 * 30 + 7 =
        // 67 against 3 in the first.
        harness.tap(tileCentre(menu, c.tapPage, 7));
        harness.advance(0.3f);
        EXPECT_EQ(alertText(), c.text);
        // The tapped position is recorded even though the level is locked, so these two do not
        // show that a level was opened. The check after the fade does.
        EXPECT_EQ(game->pageNo, c.tapPage);
        EXPECT_EQ(game->levelNo, 7);
        // The level is not opened.
        harness.advance(kAfterFade);
        EXPECT_EQ(shown<sceneLevelMenu>(), menu);
        // The alert's one button answers the back key too.
        harness.pressBack();
        EXPECT_EQ(openAlert(), nullptr);
        // Closing the alert sets the target page at once, while the grid takes a moment to slide
        // there. That is why its position is checked after the wait.
        EXPECT_EQ(menu->getGrid()->getCurrentPage(), c.okPage);
        harness.advance(0.4f);
        EXPECT_EQ(menu->getGrid()->getPosition(), qz::Vec2(-kWidth * static_cast<float>(c.okPage), 0));
        EXPECT_EQ(privateInfo::sharedInfo()->getPageNoWithGameNo(c.pack), c.okPage);
        EXPECT_EQ(shown<sceneLevelMenu>(), menu);
    }
}

TEST_F(SceneLevelMenuTest, BackButtonAndBackKeyReturnToThePackList) {
    for (const bool key : {false, true}) {
        sceneLevelMenu* menu = openLevelMenu(3);
        ASSERT_NE(menu, nullptr);
        if (key) {
            harness.pressBack();
        } else {
            // The tap lands near the top left corner, where the back button is.
            harness.tap({40, kHeight - 40});
        }
        harness.advance(kAfterFade);
        EXPECT_NE(shown<scenePlayGameMenu>(), nullptr) << shownName();
        EXPECT_EQ(game->gameMode, kGameModeRegular);
    }
}

TEST_F(SceneLevelMenuTest, ATapAfterBackInTheSameFrameOpensNothing) {
    sceneLevelMenu* menu = openLevelMenu(1);  // all but its first level locked
    ASSERT_NE(menu, nullptr);
    // Back has begun the change, but the menu is still the one on show and its tiles can still be
    // touched. Nothing may come of the two taps that follow.
    harness.pressBack();
    // The two taps would fail differently: this one by opening an alert over a screen that is
    // leaving, the next by starting a second change of screen on top of the first.
    harness.tap(tileCentre(menu, 0, 5));  // locked
    harness.tap(tileCentre(menu, 0, 0));  // open
    EXPECT_EQ(openAlert(), nullptr);
    harness.advance(kAfterFade);
    EXPECT_NE(shown<scenePlayGameMenu>(), nullptr) << shownName();
    // The popup queue is static and does not go away with the menu, so it is checked after the
    // change for an alert left behind.
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
    EXPECT_EQ(sceneGame::_this, nullptr);
}
