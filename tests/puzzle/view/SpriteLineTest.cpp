// The line sprite shows a line record: which pieces are visible, how the bar
// is turned and scaled, where the bridge pieces lie and what colour they take.
#include <gtest/gtest.h>

#include "puzzle/view/BoardSprites.h"
#include "puzzle/view/SpritePieces.h"
#include "puzzle/view/spriteLine.h"
#include "tests/puzzle/TestLevels.h"
#include "tests/puzzle/view/BoardViewFixture.h"

namespace {

using boardview_test::near;

// Most tests here change a line record by hand and then tell the sprite, as two separate steps.
// SegmentsMeetTheBridgeEdge instead lets a BoardModel drive the sprites through its listener.
class SpriteLineTest : public boardview_test::BoardViewFixture {
  protected:
    // The order matters: the record is bound before the bridge is dressed, because it says whether
    // the cell is a bridge. The sprite is added to the layer first because the bridge's back piece
    // becomes a child of that same layer. The sprite is bound to the caller's record, so later
    // changes to rec are what it shows.
    spriteLine* addLine(qz::Layer* layer, LineRecord& rec, TCELLPOS pos = {1, 1}) {
        spriteLine* sprite = spriteLine::getWithCPos(pos);
        sprite->bindRecord(&rec);
        layer->addChild(sprite, BoardSprites::kLineZ);
        sprite->dressBridge();
        return sprite;
    }
};

// Null counts as not shown, so one check serves ordinary cells, which may have no bridge pieces,
// and bridges alike.
bool shown(const qz::Node* node) {
    return node != nullptr && node->isVisible();
}

}  // namespace

// The bar is turned clockwise from pointing right, so down is 90 and up is 270. The record changes
// first and the sprite is told afterwards. For the withdrawal the direction is passed along, since
// the record has by then dropped its exit.
TEST_F(SpriteLineTest, BarTurnsTowardsTheExit) {
    qz::Layer* layer = addBoardLayer(5);
    const struct {
        int dir;
        float rotation;
    } cases[] = {{kDirRight, 0.0f}, {kDirLeft, 180.0f}, {kDirUp, 270.0f}, {kDirDown, 90.0f}};
    for (const auto& c : cases) {
        LineRecord rec;
        spriteLine* line = addLine(layer, rec);
        EXPECT_FALSE(shown(line->getBar()));
        rec.inWithDir(kDirNone, 0);
        rec.setDir(c.dir);
        line->lineChanged(LineChange::SetDir, c.dir);
        EXPECT_TRUE(shown(line->getBar())) << c.dir;
        EXPECT_TRUE(shown(line->getBarDot())) << c.dir;
        EXPECT_FLOAT_EQ(line->getBar()->getRotation(), c.rotation) << c.dir;
        EXPECT_FLOAT_EQ(line->getBar()->getScaleX(), game->cellPitch * 0.5f);
        EXPECT_FLOAT_EQ(line->getBar()->getScaleY(), boardview::lineScale());
        // Withdrawing the exit takes the segment away again.
        rec.outBack();
        line->lineChanged(LineChange::OutBack, c.dir);
        EXPECT_FALSE(shown(line->getBar())) << c.dir;
        EXPECT_FALSE(shown(line->getBarDot())) << c.dir;
    }
}

TEST_F(SpriteLineTest, BridgePiecesLieOverTheLineSprites) {
    qz::Layer* layer = addBoardLayer(6);
    LineRecord rec;
    rec.setBridge();
    spriteLine* line = addLine(layer, rec, {2, 2});
    qz::Sprite* back = line->getBridgeBack();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getParent(), layer);
    EXPECT_EQ(back->getLocalZOrder(), BoardSprites::kLineZ + 1);
    // The touch marker shows over the deck.
    EXPECT_GT(BoardSprites::kMarkerZ, back->getLocalZOrder());
    EXPECT_EQ(back->getPosition(), line->getPosition());
    EXPECT_FLOAT_EQ(back->getScale(), boardview::lineScale() * 0.2474f);
    EXPECT_TRUE(shown(line->getBridgeTop()));
    EXPECT_EQ(line->getBridgeTop()->getLocalZOrder(), 3);
    EXPECT_EQ(line->getBridgeDot()->getLocalZOrder(), 2);
    EXPECT_FALSE(shown(line->getBridgeLeft()));
    EXPECT_FALSE(shown(line->getBridgeDot()));
    EXPECT_FALSE(shown(line->getBridgeStub()));

    // An ordinary record again: the pieces leave the layer.
    rec.clearBridge();
    const std::size_t before = layer->getChildrenCount();
    line->dressBridge();
    EXPECT_EQ(line->getBridgeBack(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), before - 1);
}

// On a bridge the bar belongs to the vertical pass and the bridge pieces to the horizontal one, so
// a cell can show both. The bar must keep its 270 degrees when the line later crosses to the
// right.
TEST_F(SpriteLineTest, BridgeShowsVerticalPassAsBarAndHorizontalAsItsOwnPieces) {
    qz::Layer* layer = addBoardLayer(6);
    LineRecord rec;
    rec.setBridge();
    spriteLine* line = addLine(layer, rec, {2, 2});
    // Up through the bridge: the bar, under the deck.
    rec.inWithDir(kDirUp, 0);
    rec.setDir(kDirUp);
    line->lineChanged(LineChange::SetDir, kDirUp);
    EXPECT_TRUE(shown(line->getBar()));
    EXPECT_FLOAT_EQ(line->getBar()->getRotation(), 270.0f);
    EXPECT_FALSE(shown(line->getBridgeLeft()));
    // Then across, left to right: the bridge's pieces over the deck.
    rec.inWithDir(kDirRight, 2);
    rec.setDir(kDirRight);
    line->lineChanged(LineChange::SetDir, kDirRight);
    EXPECT_TRUE(shown(line->getBar()));
    EXPECT_FLOAT_EQ(line->getBar()->getRotation(), 270.0f);
    EXPECT_TRUE(shown(line->getBridgeLeft()));
    EXPECT_TRUE(shown(line->getBridgeRight()));
    EXPECT_TRUE(shown(line->getBridgeDot()));
    // Withdrawing the horizontal pass leaves the vertical one.
    rec.outBack();
    line->lineChanged(LineChange::OutBack, kDirRight);
    rec.inBack();
    line->lineChanged(LineChange::InBack, kDirRight);
    EXPECT_TRUE(shown(line->getBar()));
    EXPECT_FALSE(shown(line->getBridgeLeft()));
    EXPECT_FALSE(shown(line->getBridgeDot()));
}

TEST_F(SpriteLineTest, HeadCapShowsTheHalfTheLineCameFrom) {
    qz::Layer* layer = addBoardLayer(6);
    const struct {
        bool bridge;
        int dir;
        bool barDot, bridgeDot, left, right, cap;
    } cases[] = {
        {false, kDirRight, true, false, false, false, false},
        {false, kDirNone, true, false, false, false, false},
        {true, kDirRight, false, true, true, false, false},
        {true, kDirLeft, false, true, false, true, false},
        {true, kDirUp, true, false, false, false, true},
        {true, kDirDown, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        LineRecord rec;
        if (c.bridge) {
            rec.setBridge();
        }
        spriteLine* line = addLine(layer, rec);
        rec.inWithDir(c.dir, 0);
        line->showDot(c.dir);
        EXPECT_EQ(shown(line->getBarDot()), c.barDot) << c.bridge << c.dir;
        EXPECT_EQ(shown(line->getBridgeDot()), c.bridgeDot) << c.bridge << c.dir;
        EXPECT_EQ(shown(line->getBridgeLeft()), c.left) << c.bridge << c.dir;
        EXPECT_EQ(shown(line->getBridgeRight()), c.right) << c.bridge << c.dir;
        // The end of a vertical pass is drawn again over the deck.
        EXPECT_EQ(shown(line->getBridgeCap()), c.cap) << c.bridge << c.dir;
        if (c.cap) {
            EXPECT_EQ(line->getBridgeCap()->getParent(), line->getBridgeBack());
            EXPECT_GT(line->getBridgeCap()->getLocalZOrder(), line->getBridgeTop()->getLocalZOrder());
            // The line goes on: the cap goes with the head.
            rec.setDir(c.dir);
            line->lineChanged(LineChange::SetDir, c.dir);
            EXPECT_FALSE(shown(line->getBridgeCap()));
        }
        line->clearBridge();
    }
}

// The bar before a bridge is cut to 0.5 x 1.042 = 0.521 of its usual scale, so that it ends at the
// edge. The stub beyond mirrors it: it starts 0.479 of a pitch from the centre and is 0.521 long.
// With a pitch of 100 that is 47.9 + 52.1 = 100, the next cell's centre.
TEST_F(SpriteLineTest, SegmentsMeetTheBridgeEdge) {
    // Drawn through the model: the 6 x 6 level enters (3, 4) from the left
    // and leaves it to the right, and enters (2, 2) from the left.
    qz::Layer* layer = addBoardLayer(6);
    BoardModel model;
    BoardSprites sprites;
    // Connected before the cells are built and the level is loaded, so the sprites follow the
    // model from its first change.
    model.setListener(&sprites);
    sprites.buildCells(layer, model);
    ASSERT_TRUE(loadTestLevel(model, kLevel6Bridges));
    const float q = game->cellPitch * 0.5f;
    // Head on the bridge (3, 4), entered from (2, 4).
    model.playSolution(7, false);
    ASSERT_EQ(model.path().back(), (TCELLPOS{3, 4}));
    EXPECT_FLOAT_EQ(sprites.line({2, 4})->getBar()->getScaleX(), q * 0.5f * 1.042f);
    EXPECT_TRUE(shown(sprites.line({3, 4})->getBridgeLeft()));
    EXPECT_FALSE(shown(sprites.line({3, 4})->getBridgeRight()));
    // One step on: the stub runs from 0.479 of a pitch to the next centre.
    model.playSolution(8, false);
    qz::Sprite* stub = sprites.line({3, 4})->getBridgeStub();
    EXPECT_TRUE(shown(stub));
    const qz::Vec2 centre = boardview::centreOf(sprites.line({3, 4}));
    EXPECT_TRUE(near(stub->getPosition().x - centre.x, game->cellPitch * 0.479f));
    // Scale times content width gives the stub's real length, whatever the size of its image.
    EXPECT_TRUE(near(stub->getScaleX() * stub->getContentSize().width, game->cellPitch * 0.521f, 0.01f));
    EXPECT_TRUE(shown(sprites.line({3, 4})->getBridgeRight()));
    // A take-back onto the bridge withdraws the stub with the exit.
    ASSERT_TRUE(model.touchMoveCellPos({3, 4}, false, false));
    EXPECT_FALSE(shown(sprites.line({3, 4})->getBridgeStub()));
    // The whole line: both bridges crossed both ways.
    model.playSolution(-1, false);
    ASSERT_TRUE(model.isSolved());
    for (TCELLPOS bridge : {TCELLPOS{2, 2}, TCELLPOS{3, 4}}) {
        spriteLine* line = sprites.line(bridge);
        EXPECT_TRUE(shown(line->getBar()));
        EXPECT_FLOAT_EQ(line->getBar()->getRotation(), 270.0f);
        EXPECT_TRUE(shown(line->getBridgeLeft()));
        EXPECT_TRUE(shown(line->getBridgeRight()));
        EXPECT_TRUE(shown(line->getBridgeDot()));
    }
    EXPECT_FLOAT_EQ(sprites.line({1, 2})->getBar()->getScaleX(), q * 0.5f * 1.042f);
}

// Leaving a bridge for an ordinary cell, either way across: the stub runs
// from the deck's edge (0.479 of a pitch from the centre) to the next cell's
// centre, on the bridge's own row.
TEST_F(SpriteLineTest, BridgeStubRunsFromTheDeckEdgeToTheNextCentreEitherWay) {
    qz::Layer* layer = addBoardLayer(6);
    const float pitch = game->cellPitch;
    const struct {
        int dir;
        float from, to;  // the stub's ends, in pitches from the bridge's centre
    } cases[] = {{kDirRight, 0.479f, 1.0f}, {kDirLeft, -1.0f, -0.479f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir == kDirLeft ? "left" : "right");
        LineRecord rec;
        rec.setBridge();
        spriteLine* line = addLine(layer, rec, {2, 2});
        rec.inWithDir(c.dir, 0);
        rec.setDir(c.dir);
        line->showBridgeOver(c.dir, false);
        const qz::Sprite* stub = line->getBridgeStub();
        ASSERT_TRUE(shown(stub));
        const qz::Vec2 centre = boardview::centreOf(line);
        const float width = stub->getScaleX() * stub->getContentSize().width;
        const float start = stub->getPosition().x - stub->getAnchorPoint().x * width - centre.x;
        EXPECT_TRUE(near(start, pitch * c.from, 0.01f)) << start / pitch;
        EXPECT_TRUE(near(start + width, pitch * c.to, 0.01f)) << (start + width) / pitch;
        EXPECT_TRUE(near(stub->getPosition().y, centre.y));
        line->clearBridge();
    }
}

// While the line is being drawn, the colour is taken at 0.4 and cut down to whole numbers: 197
// gives 78.8 and so 78, and 40 gives 16. changeColor then sets the full colour.
TEST_F(SpriteLineTest, DrawingColourIsDimmed) {
    qz::Layer* layer = addBoardLayer(5);
    LineRecord rec;
    spriteLine* line = addLine(layer, rec);
    rec.inWithDir(kDirRight, 0);
    line->moveColor({197, 40, 40});
    EXPECT_EQ(line->getBar()->getColor(), qz::Color3B(78, 16, 16));
    EXPECT_EQ(line->getBarDot()->getColor(), qz::Color3B(78, 16, 16));
    line->changeColor({197, 40, 40});
    EXPECT_EQ(line->getBar()->getColor(), qz::Color3B(197, 40, 40));
}

// A colour goes to the pass entered last, so inWithDir has to come before changeColor. If the
// second pass is vertical, the bar and its dot change and the bridge pieces keep the first colour;
// if it is horizontal, it is the other way round.
TEST_F(SpriteLineTest, SecondPassColoursOnlyItsOwnPieces) {
    qz::Layer* layer = addBoardLayer(6);
    const qz::Color3B first(40, 197, 80), second(197, 40, 182);
    const struct {
        int firstDir, secondDir;
        bool barTakesSecond, bridgeTakesSecond;
    } cases[] = {
        {kDirRight, kDirUp, true, false},  // horizontal then vertical: the bar alone
        {kDirUp, kDirLeft, false, true},   // vertical then horizontal: the bridge pieces alone
    };
    for (const auto& c : cases) {
        LineRecord rec;
        rec.setBridge();
        spriteLine* line = addLine(layer, rec);
        rec.inWithDir(c.firstDir, 8);
        line->changeColor(first);
        rec.inWithDir(c.secondDir, 18);
        line->changeColor(second);
        EXPECT_EQ(line->getBar()->getColor(), c.barTakesSecond ? second : first);
        EXPECT_EQ(line->getBarDot()->getColor(), c.barTakesSecond ? second : first);
        EXPECT_EQ(line->getBridgeLeft()->getColor(), c.bridgeTakesSecond ? second : first);
        EXPECT_EQ(line->getBridgeRight()->getColor(), c.bridgeTakesSecond ? second : first);
        EXPECT_EQ(line->getBridgeDot()->getColor(), c.bridgeTakesSecond ? second : first);
        EXPECT_EQ(line->getBridgeStub()->getColor(), c.bridgeTakesSecond ? second : first);
        line->clearBridge();
    }
}

TEST_F(SpriteLineTest, ErrorFlashMarksWhatACellStillLacks) {
    qz::Layer* layer = addBoardLayer(6);
    const qz::Color3B red(255, 90, 90);  // the error flash, bright on the board
    const struct {
        bool bridge;
        int passes;  // 0, or 1 entered by firstDir
        int firstDir;
        bool barDot, bridgeDot, cap;
    } cases[] = {
        {false, 0, kDirNone, true, false, false}, {false, 1, kDirRight, false, false, false},
        {true, 0, kDirNone, true, true, true},    {true, 1, kDirRight, true, false, true},
        {true, 1, kDirUp, false, true, false},
    };
    for (const auto& c : cases) {
        LineRecord rec;
        if (c.bridge) {
            rec.setBridge();
        }
        spriteLine* line = addLine(layer, rec);
        if (c.passes == 1) {
            rec.inWithDir(c.firstDir, 0);
        }
        line->showErrorNoti();
        EXPECT_EQ(shown(line->getBarDot()), c.barDot) << c.bridge << c.passes << c.firstDir;
        EXPECT_EQ(shown(line->getBridgeDot()), c.bridgeDot) << c.bridge << c.passes << c.firstDir;
        if (c.barDot) {
            EXPECT_EQ(line->getBarDot()->getColor(), red);
        }
        if (c.bridgeDot) {
            EXPECT_EQ(line->getBridgeDot()->getColor(), red);
        }
        // The bar dot's flash lies under the deck; the cap shows it over it.
        EXPECT_EQ(shown(line->getBridgeCap()), c.cap) << c.bridge << c.passes << c.firstDir;
        if (c.cap) {
            EXPECT_EQ(line->getBridgeCap()->getColor(), red);
        }
        // Grows, shrinks away, and is put back as it was.
        harness.advance(0.15f);
        if (c.barDot) {
            EXPECT_TRUE(near(line->getBarDot()->getScale(), 1.8f, 0.05f));
        }
        if (c.bridgeDot) {
            EXPECT_TRUE(near(line->getBridgeDot()->getScale(), 1.3f, 0.05f));
        }
        if (c.cap) {
            // As large on the screen as the bar dot.
            const float onScreen = line->getBridgeCap()->getScale() * line->getBridgeBack()->getScale();
            EXPECT_TRUE(near(onScreen, 1.8f, 0.05f)) << onScreen;
        }
        harness.advance(0.6f);
        EXPECT_FALSE(shown(line->getBarDot()));
        EXPECT_FALSE(shown(line->getBridgeDot()));
        EXPECT_FLOAT_EQ(line->getBarDot()->getScale(), boardview::lineScale());
        if (c.bridge) {
            EXPECT_FLOAT_EQ(line->getBridgeDot()->getScale(), 1.0f);
            EXPECT_FALSE(shown(line->getBridgeCap()));
            EXPECT_FLOAT_EQ(line->getBridgeCap()->getScale() * line->getBridgeBack()->getScale(),
                            boardview::lineScale());
        }
        line->clearBridge();
    }
}

// The flash ends by hiding the same dot that serves as the line's cap. showDot must therefore end
// a running flash and restore the scale, or the cap would vanish under the player's finger a
// moment later.
TEST_F(SpriteLineTest, LineDrawnDuringAFlashKeepsItsCap) {
    qz::Layer* layer = addBoardLayer(5);
    LineRecord rec;
    spriteLine* line = addLine(layer, rec);
    line->showErrorNoti();
    harness.advance(0.1f);
    // The player draws into the cell before the flash is over.
    rec.inWithDir(kDirRight, 0);
    line->showDot(kDirRight);
    harness.advance(1.0f);
    EXPECT_TRUE(shown(line->getBarDot()));
    EXPECT_FLOAT_EQ(line->getBarDot()->getScale(), boardview::lineScale());
}
