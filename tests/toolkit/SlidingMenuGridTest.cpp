// The paged tile grid driven by injected touches on a headless engine.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "tests/engine/harness/EngineHarness.h"
#include "toolkit/SlidingMenuGrid.h"

namespace {

// The harness screen is also the size of one page, so page p rests at x = -640 * p, or at y = +960
// * p when the pages are stacked vertically.
constexpr float kW = 640.0f;
constexpr float kH = 960.0f;
// The origin is measured from the page's top-left corner: the first tile sits at y = 960 - 313 =
// 647. The pitch leaves a gap of 3 between tiles of 116 x 104 in both directions.
const qz::Vec2 kOrigin{24.0f, 313.0f};
const qz::Vec2 kPitch{119.0f, 107.0f};

// Keeps the callbacks in the order they came. A test that runs several cases on one grid clears
// the lists between them.
struct Recorder : ICallbackSlidingMenuGrid {
    void OnChangePage(int page, int pageCount) override { pages.push_back({page, pageCount}); }
    void OnClickItem(int tag) override { clicks.push_back(tag); }
    std::vector<std::pair<int, int>> pages;
    std::vector<int> clicks;
};

class SlidingMenuGridTest : public ::testing::Test {
  protected:
    // A grid of `pages` pages of 5 x 6 tiles 116 x 104, tagged page * 1000 + k,
    // running in a scene.
    SlidingMenuGrid* makeGrid(int pages, bool vertical = false) {
        std::vector<qz::LayerColor*> tiles;
        for (int p = 0; p < pages; ++p) {
            for (int k = 0; k < 30; ++k) {
                qz::LayerColor* tile = qz::LayerColor::create({200, 40, 40, 255}, 116, 104);
                // With k below 30 the tags of different pages cannot collide, and a clicked tag
                // tells both the page and the place on it.
                tile->setTag(p * 1000 + k);
                tiles.push_back(tile);
            }
        }
        SlidingMenuGrid* grid = SlidingMenuGrid::menuWithArray(tiles, 5, 6, kOrigin, kPitch, vertical);
        EXPECT_NE(grid, nullptr);
        grid->setCallbackSlidingMenuGrid(&recorder);
        qz::Scene* scene = qz::Scene::create();
        scene->addChild(grid);
        harness.runScene(scene);
        return grid;
    }
    // The centre of tile k of the page on screen.
    static qz::Vec2 tileCentre(int k) {
        // Adds half a tile (58, 52) to the tile's bottom-left corner; k / 5 is an integer division
        // that gives the row. Tile 12 is column 2, row 2: x = 24 + 238 + 58 = 320 and y = 960 -
        // 313 - 214 + 52 = 485. The page offset is left out because touches are in screen
        // coordinates.
        return {kOrigin.x + kPitch.x * static_cast<float>(k % 5) + 58,
                kH - kOrigin.y - kPitch.y * static_cast<float>(k / 5) + 52};
    }
    // Moves in two steps, half way and then the full distance, and releases at the end point. No
    // time passes here, so a test that checks the resting position must advance the harness first.
    void swipe(qz::Vec2 from, float dx, float dy = 0) {
        harness.touchDown(from);
        harness.touchMove(from + qz::Vec2(dx / 2, dy / 2));
        harness.touchMove(from + qz::Vec2(dx, dy));
        harness.touchUp(from + qz::Vec2(dx, dy));
    }

    qz::testing::EngineHarness harness{{kW, kH}};
    Recorder recorder;
};

}  // namespace

TEST_F(SlidingMenuGridTest, TilesLieRowByRowAndPageByPage) {
    SlidingMenuGrid* grid = makeGrid(4);
    EXPECT_EQ(grid->getPageCount(), 4);
    const auto& tiles = grid->getItems();
    ASSERT_EQ(tiles.size(), 120u);
    EXPECT_EQ(tiles[0]->getPosition(), qz::Vec2(kOrigin.x, kH - kOrigin.y));
    // Index 6 is column 1 of row 1: x = 24 + 119 = 143 and y = 960 - 313 - 107 = 540.
    EXPECT_EQ(tiles[6]->getPosition(), qz::Vec2(kOrigin.x + kPitch.x, kH - kOrigin.y - kPitch.y));
    // Index 31 is the second tile of page 1: one screen width further right, at x = 640 + 24 + 119
    // = 783, and back on the first row.
    EXPECT_EQ(tiles[31]->getPosition(), qz::Vec2(kW + kOrigin.x + kPitch.x, kH - kOrigin.y));
    EXPECT_EQ(tiles[31]->getTag(), 1001);
    // Page 2, tile 29 is index 2 * 30 + 29 = 89. The lookup by tag goes through the items node, so
    // the tiles must be its children.
    EXPECT_EQ(grid->getItemsNode()->getChildByTag(2029), tiles[89]);
}

TEST_F(SlidingMenuGridTest, StacksPagesWhenVertical) {
    SlidingMenuGrid* grid = makeGrid(2, true);
    EXPECT_TRUE(grid->IsVerticallyPaged());
    // The first tile of page 1 lies one screen height lower: 960 - 313 - 960 = -313.
    EXPECT_EQ(grid->getItems()[30]->getPosition(), qz::Vec2(kOrigin.x, -kOrigin.y));
    swipe(tileCentre(12), 0, 40);  // finger up: the page below comes up
    EXPECT_EQ(grid->getCurrentPage(), 1);
    // The page number changes at the release, but the grid still has to travel; 0.4 seconds is
    // enough for it to arrive.
    harness.advance(0.4f);
    EXPECT_EQ(grid->getPosition(), qz::Vec2(0, kH));
}

TEST_F(SlidingMenuGridTest, GotoPageClampsAndReports) {
    SlidingMenuGrid* grid = makeGrid(4);
    // gotoPage counts pages from 1 while getCurrentPage and the callback count from 0, so 3 leads
    // to 2. Values outside 1 to 4 end on the first or last page.
    const struct {
        int page1;
        int page;
    } cases[] = {{-3, 0}, {0, 0}, {1, 0}, {3, 2}, {4, 3}, {9, 3}};
    for (const auto& c : cases) {
        recorder.pages.clear();
        grid->gotoPage(c.page1, 0);
        EXPECT_EQ(grid->getCurrentPage(), c.page) << c.page1;
        // A duration of 0 moves the grid within the call, so no time has to be advanced.
        EXPECT_EQ(grid->getPosition(), qz::Vec2(-kW * static_cast<float>(c.page), 0)) << c.page1;
        // One report is due for each call even when the page stays the same, as when 0 and 1
        // follow -3.
        ASSERT_EQ(recorder.pages.size(), 1u);
        EXPECT_EQ(recorder.pages[0], std::make_pair(c.page, 4));
    }
}

TEST_F(SlidingMenuGridTest, SwipesTurnPagesOnlyPastTheDeadZone) {
    const struct {
        int startPage;
        float dx;
        int page;      // after the release
        bool clicked;  // the tile under the finger was tapped
    } cases[] = {
        {1, 4, 1, true},                       // a tap that wobbles less than 5 still taps
        {1, -4, 1, true},   {1, 8, 1, false},  // moved the grid, turned nothing
        {1, -10, 1, false},                    // exactly the dead zone: no turn
        {1, -40, 2, false},                    // finger left: next page
        {1, 40, 0, false},                     // finger right: previous page
        {3, -40, 3, false},                    // no page after the last
        {0, 40, 0, false},                     // none before the first
    };
    SlidingMenuGrid* grid = makeGrid(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        // The cases share one grid, so each first puts it on its own start page; the + 1 turns the
        // 0-based index into gotoPage's 1-based one.
        grid->gotoPage(c.startPage + 1, 0);
        recorder.clicks.clear();
        const qz::Vec2 start = tileCentre(12);
        harness.touchDown(start);
        harness.touchMove(start + qz::Vec2(c.dx, 0));
        // Even a drag too short to turn the page moves the grid: from page 1 a dx of 8 puts it at
        // -640 + 8 = -632.
        if (!c.clicked) {
            // The grid follows the finger while it drags.
            EXPECT_EQ(grid->getPosition().x, -kW * static_cast<float>(c.startPage) + c.dx);
            EXPECT_TRUE(grid->isMoving());
        }
        harness.touchUp(start + qz::Vec2(c.dx, 0));
        EXPECT_EQ(grid->getCurrentPage(), c.page);
        harness.advance(0.4f);
        // Whether the page turned or not, the grid must come to rest exactly on a page, with
        // nothing of the drag left over.
        EXPECT_EQ(grid->getPosition(), qz::Vec2(-kW * static_cast<float>(c.page), 0));
        if (c.clicked) {
            EXPECT_EQ(recorder.clicks, std::vector<int>{c.startPage * 1000 + 12});
        } else {
            EXPECT_TRUE(recorder.clicks.empty());
        }
    }
}

TEST_F(SlidingMenuGridTest, APageTurnBouncesInOverItsDuration) {
    SlidingMenuGrid* grid = makeGrid(2);
    swipe(tileCentre(7), -60);
    EXPECT_EQ(grid->getCurrentPage(), 1);
    // The new page is reported at the release, before the animation has moved the grid there.
    EXPECT_EQ(recorder.pages.back(), std::make_pair(1, 2));
    harness.advance(0.15f);
    const float half = grid->getPosition().x;
    // Bounce-in stays near the start for its first half.
    EXPECT_GT(half, -kW * 0.5f);
    // 0.15 + 0.2 = 0.35 seconds in all, by which time the grid must stand exactly on page 1.
    harness.advance(0.2f);
    EXPECT_EQ(grid->getPosition().x, -kW);
}

TEST_F(SlidingMenuGridTest, PressHighlightsAndSlidingOffEveryTileCancelsTheTap) {
    SlidingMenuGrid* grid = makeGrid(2);
    harness.touchDown(tileCentre(0));
    ASSERT_NE(grid->getSelectedItem(), nullptr);
    EXPECT_EQ(grid->getSelectedItem()->getTag(), 0);
    EXPECT_EQ(grid->getSelectedItem()->getOpacity(), SlidingMenuGrid::kHighlightOpacity);
    qz::LayerColor* tile = grid->getItems()[0];
    // Straight up, above the first row: no tile there.
    harness.touchMove(tileCentre(0) + qz::Vec2(0, 80));
    EXPECT_EQ(grid->getSelectedItem(), nullptr);
    EXPECT_EQ(tile->getOpacity(), 255);
    EXPECT_FALSE(grid->isTouchActive());
    // Back onto a tile and up: neither a tap nor a turn.
    harness.touchMove(tileCentre(1));
    harness.touchUp(tileCentre(1));
    EXPECT_TRUE(recorder.clicks.empty());
    EXPECT_EQ(grid->getCurrentPage(), 0);
    EXPECT_EQ(grid->getPosition(), qz::Vec2(0, 0));
}

TEST_F(SlidingMenuGridTest, ASinglePageNeverTurns) {
    SlidingMenuGrid* grid = makeGrid(1);
    EXPECT_EQ(grid->getPageCount(), 1);
    // Both swipes are far longer than the dead zone, so only the lack of a second page can hold
    // the grid back.
    swipe(tileCentre(12), -200);
    swipe(tileCentre(12), 200);
    harness.advance(0.4f);
    EXPECT_EQ(grid->getCurrentPage(), 0);
    EXPECT_EQ(grid->getPosition(), qz::Vec2(0, 0));
}

TEST_F(SlidingMenuGridTest, ACancelledDragReturnsToThePage) {
    SlidingMenuGrid* grid = makeGrid(3);
    grid->gotoPage(2, 0);
    harness.touchDown(tileCentre(3));
    // Released here, a drag of 120 would turn to the next page; the cancel has to bring the grid
    // back to page 1 instead.
    harness.touchMove(tileCentre(3) + qz::Vec2(-120, 0));
    harness.touchCancel(tileCentre(3) + qz::Vec2(-120, 0));
    harness.advance(0.4f);
    EXPECT_EQ(grid->getCurrentPage(), 1);
    EXPECT_EQ(grid->getPosition(), qz::Vec2(-kW, 0));
    EXPECT_FALSE(grid->isMoving());
    // The next touch taps as usual.
    harness.tap(tileCentre(3));
    EXPECT_EQ(recorder.clicks, std::vector<int>{1003});
}

TEST_F(SlidingMenuGridTest, PageLabelSitsUnderTheLastRowOfItsPage) {
    SlidingMenuGrid* grid = makeGrid(3);
    qz::Label* label = qz::Label::createWithSystemFont("Page", "HelveticaNeue", 30);
    const qz::Size size = label->getContentSize();
    grid->setPageLabel(9, label);  // clamped to the last page
    EXPECT_EQ(label->getParent(), grid);
    // Page number 9 is clamped to index 2, hence two screen widths. Half the label's width is
    // added to line it up with the first column.
    EXPECT_FLOAT_EQ(label->getPositionX(), kOrigin.x + 2 * kW + size.width / 2);
    // Six rows take 6 * 107 = 642, which leaves y = 960 - 313 - 642 = 5, less half the label's
    // height.
    EXPECT_FLOAT_EQ(label->getPositionY(), kH - kOrigin.y - 6 * kPitch.y - size.height / 2);
}
