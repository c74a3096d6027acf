// A board drawn headless from the sprites for given line records, written to
// <build>/screenshots/ for a look, with a few pixels checked: the line runs
// under a bridge when vertical and over it when horizontal.
#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "puzzle/view/BoardSprites.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/puzzle/TestLevels.h"
#include "tests/puzzle/view/BoardViewFixture.h"

namespace {

class BoardScreenshot : public boardview_test::BoardViewFixture {
  protected:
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
