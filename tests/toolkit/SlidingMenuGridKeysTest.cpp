// The keyboard on the paged tile grid: Tab and the arrows over the tiles of
// the page on show, on to the page beside at its edges, and Enter tapping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/KeyFocus.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/harness/EngineHarness.h"
#include "toolkit/SlidingMenuGrid.h"
#include "toolkit/SlidingMenuGridKeys.h"

namespace {

constexpr float kW = 640.0f;
constexpr float kH = 960.0f;
// Must equal the columns times rows passed to menuWithArray in makeGrid, 5 * 6, since the tests
// derive pages and tile indices from it.
constexpr int kPerPage = 30;

// Keeps page changes and taps in the order they arrive, so tests can check both what was reported
// and that nothing else was.
struct Recorder : ICallbackSlidingMenuGrid {
    void OnChangePage(int page, int pageCount) override { pages.push_back(page); }
    void OnClickItem(int tag) override { clicks.push_back(tag); }
    std::vector<int> pages;
    std::vector<int> clicks;
};

// Each test builds its grid with makeGrid, sends keys through the harness, then reads the outcome
// from three places: the focused tile from the grid's keys, the page from the grid, and the taps
// from the recorder.
class SlidingMenuGridKeysTest : public ::testing::Test {
  protected:
    // `pages` pages of 5 x 6 tiles, the last one `shortBy` tiles short.
    SlidingMenuGrid* makeGrid(int pages, bool vertical = false, int shortBy = 0) {
        std::vector<qz::LayerColor*> tiles;
        // With 3 pages and shortBy 20 this makes 70 tiles, so the last page holds indices 60 to
        // 69.
        for (int i = 0; i < pages * kPerPage - shortBy; ++i) {
            qz::LayerColor* tile = qz::LayerColor::create({200, 40, 40, 255}, 116, 104);
            // The tag encodes page and place: tile 35 is place 5 of page 1, so its tag is 1005.
            tile->setTag(i / kPerPage * 1000 + i % kPerPage);
            tiles.push_back(tile);
        }
        grid = SlidingMenuGrid::menuWithArray(tiles, 5, 6, {24, 313}, {119, 107}, vertical);
        EXPECT_NE(grid, nullptr);
        grid->setCallbackSlidingMenuGrid(&recorder);
        qz::Scene* scene = qz::Scene::create();
        // The scene holds the grid from here on; the fixture's pointer is a plain one and does not
        // keep it alive.
        scene->addChild(grid);
        harness.runScene(scene);
        return grid;
    }
    // The index counts through all pages; -1 means that no tile has the focus.
    int focused() const { return grid->keys().focusedIndex(); }
    qz::KeyFocus* focus() const { return qz::KeyFocus::getInstance(); }

    qz::testing::EngineHarness harness{{kW, kH}};
    Recorder recorder;
    SlidingMenuGrid* grid = nullptr;
};

}  // namespace

TEST_F(SlidingMenuGridKeysTest, TabWalksThePageShownInReadingOrderOverItsTiles) {
    makeGrid(3);
    // gotoPage counts pages from 1 while getCurrentPage counts from 0, so this shows tiles 30 to
    // 59. A duration of 0 turns at once, with no frames to wait for.
    grid->gotoPage(2, 0);
    for (int k = 0; k < kPerPage; ++k) {
        harness.pressKey(qz::KeyCode::Tab);
        ASSERT_EQ(focused(), kPerPage + k) << k;
        // The handle covers its tile.
        const qz::MenuItem* item = focus()->getFocusedItem();
        const qz::LayerColor* tile = grid->getItems()[static_cast<std::size_t>(kPerPage + k)];
        EXPECT_EQ(item->convertToWorldSpace({0, 0}), tile->convertToWorldSpace({0, 0}));
        EXPECT_EQ(item->getContentSize(), tile->getContentSize());
    }
    EXPECT_TRUE(recorder.clicks.empty());
}

TEST_F(SlidingMenuGridKeysTest, KeysAtAPagesEdgeTurnItAndTheFocusFollows) {
    // Sideways, a turn keeps the row: 39 is row 1, column 4, so Right lands on row 1, column 0 of
    // the next page, 60 + 5 = 65. Stacked pages keep the column: 57 is row 5, column 2, so Down
    // lands on 60 + 2 = 62. On the short page, Right from 54 would reach 80, past the end, so the
    // last tile, 69, is taken.
    const struct {
        const char* what;
        bool vertical;
        int shortBy;
        int from;  // a tile of the second page (or the last, if it is)
        qz::KeyCode key;
        // Page, counted from 0, and tile index expected after the key.
        int page;
        int to;
    } cases[] = {
        {"tab past the last", false, 0, 59, qz::KeyCode::Tab, 2, 60},
        {"shift-tab before the first", false, 0, 30, qz::KeyCode::BackTab, 0, 29},
        {"right on the last column", false, 0, 39, qz::KeyCode::Right, 2, 65},
        {"left on the first column", false, 0, 40, qz::KeyCode::Left, 0, 14},
        {"right inside the page", false, 0, 37, qz::KeyCode::Right, 1, 38},
        {"left inside the page", false, 0, 37, qz::KeyCode::Left, 1, 36},
        {"right onto a short page's last", false, 20, 54, qz::KeyCode::Right, 2, 69},
        {"right on the last page", false, 0, 84, qz::KeyCode::Right, 2, 84},
        {"tab past the last page wraps", false, 0, 89, qz::KeyCode::Tab, 2, 60},
        {"stacked: down from the bottom row", true, 0, 57, qz::KeyCode::Down, 2, 62},
        {"stacked: up from the top row", true, 0, 31, qz::KeyCode::Up, 0, 26},
        {"stacked: right on the last column", true, 0, 39, qz::KeyCode::Right, 1, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that pages.back() below can come only from this case.
        recorder = Recorder();
        makeGrid(3, c.vertical, c.shortBy);
        grid->gotoPage(c.from / kPerPage + 1, 0);
        ASSERT_TRUE(focus()->focus(grid->keys().handle(c.from)));
        harness.pressKey(c.key);
        // The new page is reported as soon as the key is pressed, before the turn has been played.
        EXPECT_EQ(grid->getCurrentPage(), c.page);
        if (c.page != c.from / kPerPage) {
            // The tile left behind never keeps the focus, and keys wait for
            // the turn.
            EXPECT_EQ(focused(), -1);
            // Were this second Tab acted on, the focus would end one tile beyond c.to.
            harness.pressKey(qz::KeyCode::Tab);
            EXPECT_EQ(focused(), -1);
            EXPECT_EQ(recorder.pages.back(), c.page);
        }
        harness.advance(SlidingMenuGrid::kPageTurnSeconds + 0.1f);
        EXPECT_EQ(focused(), c.to);
        EXPECT_EQ(grid->getCurrentPage(), c.page);
    }
}

TEST_F(SlidingMenuGridKeysTest, TheFocusNeverRestsOnAPageGoneOrADestroyedTile) {
    makeGrid(3);
    // Turned in code (as a popup's button does).
    ASSERT_TRUE(focus()->focus(grid->keys().handle(4)));
    // A timed turn drops the focus at once, not when it ends.
    grid->gotoPage(2, SlidingMenuGrid::kPageTurnSeconds);
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
    // A finger during a key's turn: the focus waiting for it is given up.
    harness.advance(0.5f);
    // Tile 59 is the last of the second page, so Tab starts a turn to the third and leaves a focus
    // waiting for its end.
    ASSERT_TRUE(focus()->focus(grid->keys().handle(59)));
    harness.pressKey(qz::KeyCode::Tab);
    harness.touchDown({kW / 2, 40});
    harness.touchUp({kW / 2, 40});
    harness.advance(0.5f);
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
    // The grid taken away with the focus on a tile.
    harness.pressKey(qz::KeyCode::Tab);
    ASSERT_NE(focused(), -1);
    grid->removeFromParentAndCleanup(true);
    harness.advance(0.1f);
    // Asked of KeyFocus and not through focused(), which would reach through the grid just
    // removed.
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
    harness.pressKey(qz::KeyCode::Tab);
    EXPECT_EQ(focus()->getFocusedItem(), nullptr);
}

TEST_F(SlidingMenuGridKeysTest, EnterAndSpaceTapTheFocusedTile) {
    makeGrid(2);
    grid->gotoPage(2, 0);
    // Tab focuses tile 30, the first of the page; Down adds a row of 5 to reach 35, tag 1005, and
    // Right then reaches 36, tag 1006.
    harness.pressKey(qz::KeyCode::Tab);
    harness.pressKey(qz::KeyCode::Down);
    harness.pressKey(qz::KeyCode::Enter);
    harness.pressKey(qz::KeyCode::Right);
    harness.pressKey(qz::KeyCode::Space);
    EXPECT_EQ(recorder.clicks, (std::vector<int>{1005, 1006}));
    // Tile 35 is back at full opacity after its tap and the focus moving on.
    EXPECT_EQ(grid->getItems()[35]->getOpacity(), 255);
}
