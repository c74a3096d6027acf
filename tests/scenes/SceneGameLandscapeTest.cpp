// The game screen in a landscape window: the board at the left, every button
// and label in the column beside it, and a turn that keeps the line.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/text/Label.h"
#include "tests/scenes/GameSceneFixture.h"

namespace {

using gamescene_test::GameSceneFixture;
using gamescene_test::windingLevel;

// Lays the game screen out in a 1136 by 640 window and checks that the buttons and labels fit
// beside the board without touching each other. A screen opened after turn() is built for the new
// window, while one already open also needs its own relayout() call. Boxes are compared in world
// coordinates, because the nodes can hang under different parents. Both tests also draw on the
// board after the turn, so the touch positions have to follow it.
constexpr qz::Size kAcross{1136, 640};

class SceneGameLandscape : public GameSceneFixture {
  protected:
    // The new size goes to the director and the game first, and the board is laid out last, when
    // both already hold it. No open screen is touched here.
    void turn(qz::Size design) {
        qz::Director::getInstance()->setDesignResolutionSize(design.width, design.height);
        game->setWindowSize(design);
        game->relayoutBoard();
    }
    // A bounding box is given in the parent's space, so two opposite corners are converted through
    // the parent. The node must therefore have a parent.
    static qz::Rect worldBox(const qz::Node* node) {
        const qz::Rect box = node->getBoundingBox();
        const qz::Node* parent = node->getParent();
        const qz::Vec2 a = parent->convertToWorldSpace(box.origin);
        const qz::Vec2 b = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // Half the board's width is added to its centre. With 8 cells at a pitch of 60 and a centre of
    // 320, for example, the edge is 320 + 240 = 560.
    float boardRight() const {
        return game->boardCenterX + (static_cast<float>(game->cellCount) * game->cellPitch) * 0.5f;
    }
    // Every button and label of the screen right of the board, inside the
    // window and clear of each other.
    void expectColumnBesideBoard(sceneGame* screen) {
        layerCells* board = screen->getBoardLayer();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(board, nullptr);
        // Failure messages give a node by its place in this list: 0 is the back button, 8 the
        // title label and 11 the progress label.
        const std::vector<const qz::Node*> nodes = {
            screen->getBackItem(),    screen->getHintItem(),  screen->getPrevItem(),
            screen->getRefreshItem(), screen->getNextItem(),  screen->getUndoItem(),
            screen->getRedoItem(),    screen->getWhyItem(),   screen->getTitleLabel(),
            screen->getSizeLabel(),   board->getMovesLabel(), board->getProgressLabel()};
        // Holds the boxes already checked, so its size is also the index of the node in hand.
        std::vector<qz::Rect> boxes;
        for (const qz::Node* node : nodes) {
            ASSERT_NE(node, nullptr);
            const qz::Rect r = worldBox(node);
            EXPECT_GE(r.getMinX(), boardRight()) << boxes.size();
            EXPECT_LE(r.getMaxX(), kAcross.width + 0.5f) << boxes.size();
            EXPECT_GE(r.getMinY(), -0.5f) << boxes.size();
            EXPECT_LE(r.getMaxY(), kAcross.height + 0.5f) << boxes.size();
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const qz::Rect& o = boxes[i];
                // Boxes overlap when they cross on both axes by more than half a unit. If one ends
                // at 100 and the next begins at 99.6, then 99.6 < 99.5 is false and they count as
                // apart.
                const bool overlap = r.getMinX() < o.getMaxX() - 0.5f && o.getMinX() < r.getMaxX() - 0.5f &&
                                     r.getMinY() < o.getMaxY() - 0.5f && o.getMinY() < r.getMaxY() - 0.5f;
                EXPECT_FALSE(overlap) << "node " << boxes.size() << " overlaps node " << i;
            }
            // Added after the comparison, so a box is never tested against itself and each pair is
            // tested once.
            boxes.push_back(r);
        }
    }
};

TEST_F(SceneGameLandscape, ColumnBesideTheBoardAndTheLevelPlaysThere) {
    turn(kAcross);
    playRegular(13, 0, 0);  // 8x8
    sceneGame* screen = openScene();
    ASSERT_NE(screen, nullptr);
    expectColumnBesideBoard(screen);
    EXPECT_LE(game->boardCenterY + game->cellCount * game->cellPitch * 0.5f, kAcross.height);
    // Finishing the level by touch shows that touches land on the right cells in the landscape
    // position.
    drawLevel();
    EXPECT_NE(clearPopup(), nullptr);
}

TEST_F(SceneGameLandscape, TurnKeepsTheLineAndMovesTheButtons) {
    playRegular(13, 0, 0);
    sceneGame* screen = openScene();
    ASSERT_NE(screen, nullptr);
    // The line stops part way, so that it has a head to go on from after the turn.
    drawLevel(false, 6);
    const layerCells* board = screen->getBoardLayer();
    const BoardModel& model = board->model();
    const std::size_t drawn = model.path().size();
    const int moves = model.moveCount();
    ASSERT_GT(drawn, 1u);

    turn(kAcross);
    screen->relayout();
    EXPECT_EQ(screen->getBoardLayer(), board);  // the same board, not a new one
    EXPECT_EQ(model.path().size(), drawn);
    EXPECT_EQ(model.moveCount(), moves);
    expectColumnBesideBoard(screen);
    // The line goes on from its head where the board now is.
    const std::vector<TCELLPOS> cells = windingLevel(game->cellCount).cells;
    // If 6 cells are drawn, index 5 is the head and index 6 the next cell. at() is called after
    // the turn, so both touches use the board's new position.
    harness.touchDown(at(cells[drawn - 1]));
    harness.touchMove(at(cells[drawn]));
    harness.touchUp(at(cells[drawn]));
    EXPECT_EQ(model.path().size(), drawn + 1);

    // And back upright: the portrait places again.
    turn({640, 960});
    screen->relayout();
    EXPECT_FLOAT_EQ(screen->getBackItem()->getPosition().x, 2.0f);
    // The board is centred again in the upright window, at half of its 640 width.
    EXPECT_FLOAT_EQ(screen->getBoardLayer()->getPosition().x, 320.0f);
}

}  // namespace
