// The cells that "Why?" lights on the board.
#include "engine/Layer.h"
#include "game/GameManager.h"
#include "puzzle/view/layerCells.h"

namespace {

// Over the grid (z 5), under the line and the balls.
constexpr int kWhyZ = 6;
constexpr std::uint8_t kWhyAlpha = 110;

}  // namespace

// Only cells that are on the board and got a mark enter whyCells_, so the two lists stay in step.
void layerCells::showWhyCells(const std::vector<TCELLPOS>& cells, qz::Color3B color) {
    clearWhyCells();
    const GameManager* game = GameManager::getInstance();
    const float side = game->cellSize;
    for (const TCELLPOS& cell : cells) {
        if (!model_.isOnBoard(cell)) {
            continue;
        }
        qz::LayerColor* mark = qz::LayerColor::create(qz::Color4B(color, kWhyAlpha), side, side);
        if (mark == nullptr) {
            continue;
        }
        const qz::Vec2 centre = game->getScreenPos(cell);
        // The mark is placed by its lower left corner: with a side of 40, a centre at (100, 100)
        // gives (80, 80).
        mark->setPosition(centre.x - side * 0.5f, centre.y - side * 0.5f);
        addChild(mark, kWhyZ);
        whyMarks_.push_back(mark);
        whyCells_.push_back(cell);
    }
    // showTouchSprite compares this copy with the current line and puts the marks out once they
    // differ.
    whyPath_ = model_.path();
}

// The delegate is not told here; showTouchSprite does that itself.
void layerCells::clearWhyCells() {
    for (qz::Node* mark : whyMarks_) {
        mark->removeFromParentAndCleanup(true);
    }
    whyMarks_.clear();
    whyCells_.clear();
    whyPath_.clear();
}
