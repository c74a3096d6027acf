#include "puzzle/view/spriteTouch.h"

#include "puzzle/view/SpritePieces.h"

namespace {

// Half transparent, so the line and ball under the finger stay visible.
constexpr std::uint8_t kCircleOpacity = 128;

}  // namespace

spriteTouch* spriteTouch::get() {
    auto* marker = new spriteTouch();
    marker->initMarker();
    marker->autorelease();
    return marker;
}

bool spriteTouch::initMarker() {
    boardview::initWithFrameName(this, "nullimage");
    circle_ = boardview::frameSprite("touch_circle");
    circle_->setOpacity(kCircleOpacity);
    circle_->setPosition(boardview::centreOf(this));
    addChild(circle_, 1);
    return true;
}

void spriteTouch::changeColor(qz::Color3B c) {
    circle_->setColor(c);
}
