/*
 * Keeps a grid of line and ball sprites in step with a board model that it only reads.
 * buildCells() must run first: it stores the layer and model that later calls rely on and binds
 * each sprite to its record. After that the listener calls look a sprite up by its cell and pass
 * the change on, while contentChanged() redresses the whole board and rebuilds it when the size
 * differs. The marker is kept apart from the cells and outlives a rebuild.
 */
#include "puzzle/view/BoardSprites.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/platform/Accessibility.h"
#include "game/GameManager.h"

namespace {

// Two blinks in a one-second round, half a second each, repeated until the marker's actions are
// stopped.
constexpr float kBlinkPeriod = 1.0f;
constexpr int kBlinksPerPeriod = 2;

}  // namespace

void BoardSprites::buildCells(qz::Node* layer, const BoardModel& model) {
    removeCells();
    layer_ = layer;
    model_ = &model;
    // The sprite arrays have a fixed capacity, so the clamp keeps every index below inside them.
    size_ = std::clamp(GameManager::getInstance()->cellCount, 0, kBoardCapacity);
    for (int x = 0; x < size_; ++x) {
        for (int y = 0; y < size_; ++y) {
            const TCELLPOS pos{x, y};
            spriteLine* line = spriteLine::getWithCPos(pos);
            line->bindRecord(&model.line(pos));
            layer->addChild(line, kLineZ);
            lines_[x][y] = line;
            spriteDot* dot = spriteDot::getWithCPos(pos);
            dot->bindRecord(&model.ball(pos));
            layer->addChild(dot, kBallZ);
            dots_[x][y] = dot;
        }
    }
}

// Needs the layer stored by buildCells(); a repeated call keeps the marker already there.
void BoardSprites::buildMarker() {
    if (layer_ == nullptr || marker_ != nullptr) {
        return;
    }
    marker_ = spriteTouch::get();
    marker_->setVisible(false);
    layer_->addChild(marker_, kMarkerZ);
}

// Walks the full capacity rather than size_, so it does not depend on the size of the board being
// replaced. Each bridge is cleared while its line sprite is still attached, and the nulled
// pointers make a second call harmless.
void BoardSprites::removeCells() {
    for (int x = 0; x < kBoardCapacity; ++x) {
        for (int y = 0; y < kBoardCapacity; ++y) {
            if (lines_[x][y] != nullptr) {
                lines_[x][y]->clearBridge();
                lines_[x][y]->removeFromParent();
                lines_[x][y] = nullptr;
            }
            if (dots_[x][y] != nullptr) {
                dots_[x][y]->removeFromParent();
                dots_[x][y] = nullptr;
            }
        }
    }
    size_ = 0;
}

// Gives null off the board, which is how the listener methods ignore such cells: with size_ 5, x =
// 5 or x = -1 finds nothing.
spriteLine* BoardSprites::line(TCELLPOS pos) const {
    const bool inside = pos.x >= 0 && pos.x < size_ && pos.y >= 0 && pos.y < size_;
    return inside ? lines_[pos.x][pos.y] : nullptr;
}

spriteDot* BoardSprites::dot(TCELLPOS pos) const {
    const bool inside = pos.x >= 0 && pos.x < size_ && pos.y >= 0 && pos.y < size_;
    return inside ? dots_[pos.x][pos.y] : nullptr;
}

void BoardSprites::setCellsVisible(bool visible) {
    for (int x = 0; x < size_; ++x) {
        for (int y = 0; y < size_; ++y) {
            lines_[x][y]->setVisible(visible);
            if (qz::Sprite* back = lines_[x][y]->getBridgeBack()) {
                back->setVisible(visible);
            }
            dots_[x][y]->setVisible(visible);
        }
    }
    // A blink still running would switch the marker's visibility again, so it is stopped before
    // hiding. Showing the cells leaves the marker alone; showTouchSprite() brings it back.
    if (!visible && marker_ != nullptr) {
        marker_->stopAllActions();
        marker_->setVisible(false);
    }
}

void BoardSprites::moveMarkerTo(qz::Vec2 local) {
    if (marker_ != nullptr) {
        marker_->setPosition(local);
    }
}

void BoardSprites::contentChanged() {
    if (model_ == nullptr || layer_ == nullptr) {
        return;
    }
    // A level of another size needs other cells; the geometry is the game
    // manager's, which the caller set for that size.
    if (model_->cellCount() != size_) {
        buildCells(layer_, *model_);
    }
    for (int x = 0; x < size_; ++x) {
        for (int y = 0; y < size_; ++y) {
            lines_[x][y]->dressBridge();
            dots_[x][y]->showNumber();
            // Every ball starts unlit; ballSetOn() lights them again one cell at a time.
            dots_[x][y]->setOn(false);
        }
    }
}

void BoardSprites::lineChanged(TCELLPOS pos, LineChange change, int dir) {
    if (spriteLine* sprite = line(pos)) {
        sprite->lineChanged(change, dir);
    }
}

void BoardSprites::lineMoveColor(TCELLPOS pos, Color3B color) {
    if (spriteLine* sprite = line(pos)) {
        sprite->moveColor(color);
    }
}

void BoardSprites::lineChangeColor(TCELLPOS pos, Color3B color) {
    if (spriteLine* sprite = line(pos)) {
        sprite->changeColor(color);
    }
}

void BoardSprites::lineShowErrorNoti(TCELLPOS pos) {
    if (spriteLine* sprite = line(pos)) {
        sprite->showErrorNoti();
    }
}

void BoardSprites::ballNoti(int ball, bool on) {
    // Balls count from 1, so with maxBall() 7 both 0 and 8 are dropped before ballPos() is asked.
    if (model_ == nullptr || ball < 1 || ball > model_->maxBall()) {
        return;
    }
    if (spriteDot* sprite = dot(model_->ballPos(ball))) {
        sprite->enableNoti(on);
    }
}

void BoardSprites::ballSetOn(TCELLPOS pos) {
    if (spriteDot* sprite = dot(pos)) {
        sprite->setOn(true);
    }
}

void BoardSprites::touchMarkerColor(Color3B color) {
    if (marker_ != nullptr) {
        marker_->changeColor(color);
    }
}

void BoardSprites::showTouchSprite() {
    if (model_ == nullptr) {
        return;
    }
    const std::vector<TCELLPOS>& path = model_->path();
    if (marker_ != nullptr) {
        // The old blink goes first, or each call would add another on top; visibility is set
        // afterwards because a blink can be cut off in its hidden half.
        marker_->stopAllActions();
        marker_->setVisible(!path.empty());
    }
    if (path.empty()) {
        return;
    }
    const TCELLPOS head = path.back();
    const qz::Color3B color = model_->currentColor();
    if (marker_ != nullptr) {
        // During a touch the position is left to moveMarkerTo(); otherwise the marker sits on the
        // head's cell and blinks.
        if (!model_->touchActive()) {
            if (spriteDot* ball = dot(head)) {
                marker_->setPosition(ball->getPosition());
            }
            // With reduced motion the marker stays lit on the head.
            marker_->setVisible(true);
            if (!qz::Accessibility::getInstance()->reducedMotion()) {
                marker_->runAction(
                    qz::RepeatForever::create(qz::Blink::create(kBlinkPeriod, kBlinksPerPeriod)));
            }
        }
        marker_->changeColor(color);
    }
    const int lastDir = model_->lastDir();
    spriteLine* headLine = line(head);
    if (headLine == nullptr) {
        return;
    }
    headLine->moveColor(color);
    headLine->showDot(lastDir);
    // A negative direction means there is no last step to draw. The size check also keeps size() -
    // 2, which is unsigned, from wrapping round on a path of one cell.
    if (lastDir >= 0 && path.size() >= 2) {
        if (spriteLine* before = line(path[path.size() - 2])) {
            before->showBridgeOver(lastDir, headLine->isBridge());
        }
    }
}
