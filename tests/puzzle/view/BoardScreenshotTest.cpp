// A board drawn headless from the sprites for given line records, written to
// <build>/screenshots/ for a look, with a few pixels checked: the line runs
// under a bridge when vertical and over it when horizontal, and what the
// player must see on a bridge (the line's end, a flash) lies over the deck.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/nodes/Layer.h"
#include "puzzle/view/BoardSprites.h"
#include "puzzle/view/SpritePieces.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/puzzle/TestLevels.h"
#include "tests/puzzle/view/BoardViewFixture.h"

namespace {

class BoardScreenshot : public boardview_test::BoardViewFixture {
  protected:
    BoardScreenshot() = default;
    explicit BoardScreenshot(const qz::Size& frame) : BoardViewFixture(frame) {}

    // The grid as the board layer draws it, so the picture reads as a board.
    void addGrid(qz::Layer* layer, int n) {
        const float p = game->cellPitch;
        const float lw = static_cast<float>(game->lineWidth);
        const float m = static_cast<float>(n) * p + lw;
        const float h = m * 0.5f;
        for (int i = 0; i <= n; ++i) {
            qz::LayerColor* across = qz::LayerColor::create({120, 160, 230, 128}, m, lw);
            across->setPosition(game->boardOffsetX - h, game->boardOffsetY + static_cast<float>(i) * p - h);
            layer->addChild(across, 5);
            qz::LayerColor* up = qz::LayerColor::create({120, 160, 230, 128}, lw, m);
            up->setPosition(game->boardOffsetX + static_cast<float>(i) * p - h, game->boardOffsetY - h);
            layer->addChild(up, 5);
        }
    }
    qz::Vec2 onScreen(TCELLPOS cell) const {
        return game->getScreenPos(cell) + qz::Vec2(kWidth / 2, game->boardCenterY);
    }
};

// The same on a 1080 pixel wide window, where a design unit is 1.6875
// pixels and every rounding of a piece shows.
class BoardScreenshotLarge : public BoardScreenshot {
  protected:
    BoardScreenshotLarge() : BoardScreenshot(qz::Size(1080, 1620)) {}
};

}  // namespace

TEST_F(BoardScreenshot, SixBySixWithBothBridgesCrossedBothWays) {
    scene->addChild(qz::LayerColor::create({18, 21, 36, 255}, kWidth, kHeight), -10);
    qz::Layer* layer = addBoardLayer(6);
    addGrid(layer, 6);
    BoardModel model;
    BoardSprites sprites;
    model.setListener(&sprites);
    sprites.buildCells(layer, model);
    sprites.buildMarker();
    ASSERT_TRUE(loadTestLevel(model, kLevel6Bridges));
    // All but the last move: the line's head rests on (4, 2) with ball 5
    // still to reach, so the marker blinks there.
    model.playSolution(model.totalPasses() - 2, false);
    model.touchUp();
    // Into the shown half of the marker's blink.
    harness.advance(0.3f);
    ASSERT_TRUE(harness.saveFrame(boardview_test::screenshotPath("board_view_6x6.png")));

    // (2, 2) was crossed up first and then left to right, (3, 4) the other
    // way round: in both the horizontal pass is drawn over the deck in its
    // own colour, the vertical pass runs under the deck and shows beyond it.
    for (TCELLPOS bridge : {TCELLPOS{2, 2}, TCELLPOS{3, 4}}) {
        const qz::Vec2 c = onScreen(bridge);
        const LineRecord& rec = model.line(bridge);
        const int horizontal = isHorizontalDir(rec.passDir[0]) ? 0 : 1;
        const Color3B across = paletteColor(rec.passColor[horizontal]);
        const Color3B along = paletteColor(rec.passColor[1 - horizontal]);
        EXPECT_TRUE(qz::testutil::near(harness.pixelAt(c + qz::Vec2(game->cellSize * 0.3f, 0)),
                                       qz::Color4B(across.r, across.g, across.b, 255), 12))
            << bridge.x << "," << bridge.y;
        // Just inside the cell's top edge, above the deck: the vertical pass.
        EXPECT_TRUE(qz::testutil::near(harness.pixelAt(c + qz::Vec2(0, game->cellPitch * 0.47f)),
                                       qz::Color4B(along.r, along.g, along.b, 255), 12))
            << bridge.x << "," << bridge.y;
    }
}

TEST_F(BoardScreenshot, NeighbouringBridgesJoinWithoutAGap) {
    scene->addChild(qz::LayerColor::create({18, 21, 36, 255}, kWidth, kHeight), -10);
    qz::Layer* layer = addBoardLayer(4);
    addGrid(layer, 4);
    BoardModel model;
    BoardSprites sprites;
    model.setListener(&sprites);
    sprites.buildCells(layer, model);
    sprites.buildMarker();
    ASSERT_TRUE(loadTestLevel(model, kLevelBridgePair));
    model.playSolution(-1, false);
    ASSERT_TRUE(model.isSolved());
    harness.step(2);
    ASSERT_TRUE(harness.saveFrame(boardview_test::screenshotPath("board_view_bridge_pair.png")));
    // Between the two decks the horizontal pass runs on in its colour.
    const qz::Vec2 between = (onScreen({1, 1}) + onScreen({2, 1})) * 0.5f;
    const Color3B across = paletteColor(model.line({1, 1}).passColor[0]);
    EXPECT_TRUE(
        qz::testutil::near(harness.pixelAt(between), qz::Color4B(across.r, across.g, across.b, 255), 12));
}

// The line comes up into the bridge (2, 2) and ends there: its end shows on
// the deck, not under it.
TEST_F(BoardScreenshot, LineEndingOnABridgeShowsOverTheDeck) {
    scene->addChild(qz::LayerColor::create({18, 21, 36, 255}, kWidth, kHeight), -10);
    qz::Layer* layer = addBoardLayer(6);
    addGrid(layer, 6);
    BoardModel model;
    BoardSprites sprites;
    model.setListener(&sprites);
    sprites.buildCells(layer, model);
    ASSERT_TRUE(loadTestLevel(model, kLevel6Bridges));
    model.playSolution(4, false);
    ASSERT_EQ(model.path().back(), (TCELLPOS{2, 2}));
    ASSERT_EQ(model.lastDir(), kDirUp);
    harness.step(2);
    ASSERT_TRUE(harness.saveFrame(boardview_test::screenshotPath("board_view_bridge_end.png")));
    const qz::Color3B end = boardview::dimmedColor(model.currentColor());
    EXPECT_TRUE(
        qz::testutil::near(harness.pixelAt(onScreen({2, 2})), qz::Color4B(end.r, end.g, end.b, 255), 12));
}

// The line reaches the last ball with cells empty; the left bridge was
// crossed only across, and its flash for the missing pass shows over the deck.
TEST_F(BoardScreenshot, BridgeCrossedOnceFlashesOverTheDeck) {
    scene->addChild(qz::LayerColor::create({18, 21, 36, 255}, kWidth, kHeight), -10);
    qz::Layer* layer = addBoardLayer(4);
    addGrid(layer, 4);
    BoardModel model;
    BoardSprites sprites;
    model.setListener(&sprites);
    sprites.buildCells(layer, model);
    ASSERT_TRUE(loadTestLevel(model, kLevelBridgePair));
    ASSERT_TRUE(model.onTouchBegan({0, 1}));
    for (TCELLPOS cell :
         {TCELLPOS{1, 1}, TCELLPOS{2, 1}, TCELLPOS{3, 1}, TCELLPOS{3, 2}, TCELLPOS{3, 3}, TCELLPOS{2, 3},
          TCELLPOS{2, 2}, TCELLPOS{2, 1}, TCELLPOS{2, 0}, TCELLPOS{1, 0}, TCELLPOS{0, 0}}) {
        model.onTouchMoved(cell);
    }
    ASSERT_EQ(model.path().back(), (TCELLPOS{0, 0}));
    ASSERT_FALSE(model.isSolved());
    ASSERT_EQ(model.line({1, 1}).passCount, 1);
    // At the height of the flash.
    harness.advance(0.15f);
    ASSERT_TRUE(harness.saveFrame(boardview_test::screenshotPath("board_view_bridge_flash.png")));
    EXPECT_TRUE(qz::testutil::near(harness.pixelAt(onScreen({1, 1})), qz::Color4B(255, 90, 90, 255), 12));
}

// The horizontal pass runs across two neighbouring bridges to an ordinary
// cell: along its whole length its edges stay on the same pixel rows (no
// step where a bar meets a bridge) and no column between the pieces is
// left open (no seam between the two decks).
TEST_F(BoardScreenshotLarge, LineAcrossNeighbouringBridgesKeepsItsRows) {
    scene->addChild(qz::LayerColor::create({18, 21, 36, 255}, kWidth, kHeight), -10);
    qz::Layer* layer = addBoardLayer(4);
    addGrid(layer, 4);
    BoardModel model;
    BoardSprites sprites;
    model.setListener(&sprites);
    sprites.buildCells(layer, model);
    ASSERT_TRUE(loadTestLevel(model, kLevelBridgePair));
    model.playSolution(-1, false);
    ASSERT_TRUE(model.isSolved());
    harness.step(2);
    ASSERT_TRUE(harness.saveFrame(boardview_test::screenshotPath("board_view_bridge_pair_1080.png")));

    const Color3B c = paletteColor(model.line({1, 1}).passColor[0]);
    const qz::Color4B across(c.r, c.g, c.b, 255);
    qz::Renderer* renderer = harness.director()->getRenderer();
    SDL_Surface* frame = renderer->readPixels();
    ASSERT_NE(frame, nullptr);
    auto pixel = [frame](int x, int y) {
        const auto* px = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
        return qz::Color4B(px[0], px[1], px[2], px[3]);
    };
    // From the left edge of the first bridge's cell to short of the turn on
    // (3, 1).
    const float p = game->cellPitch;
    const qz::Vec2 from = renderer->designToPixel(onScreen({1, 1}) - qz::Vec2(p * 0.5f, 0));
    const qz::Vec2 to = renderer->designToPixel(onScreen({3, 1}) - qz::Vec2(p * 0.3f, 0));
    const int mid = static_cast<int>(from.y);
    int top = -1, bottom = -1;
    for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
        ASSERT_TRUE(qz::testutil::near(pixel(x, mid), across, 12)) << "open column at x " << x;
        int t = mid, b = mid;
        while (t > 0 && qz::testutil::near(pixel(x, t - 1), across, 12)) {
            --t;
        }
        while (b + 1 < frame->h && qz::testutil::near(pixel(x, b + 1), across, 12)) {
            ++b;
        }
        if (top < 0) {
            top = t;
            bottom = b;
        }
        EXPECT_EQ(t, top) << "top edge steps at x " << x;
        EXPECT_EQ(b, bottom) << "bottom edge steps at x " << x;
    }
    SDL_FreeSurface(frame);
}
