/*
 * Looks up sheet frames with a fallback for missing ones, and derives the board's drawing scales
 * from the game manager's current cell size and pitch, so a value is only good until those change.
 */
#include "puzzle/view/SpritePieces.h"

#include "engine/drawing/SpriteFrame.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "puzzle/Palette.h"

namespace boardview {

namespace {

// The ball frame's width when the sheet lacks it; the shipped frame has it.
constexpr float kDefaultBallWidth = 150.0f;

}  // namespace

qz::Sprite* frameSprite(const std::string& name) {
    qz::Sprite* sprite = qz::Sprite::createWithSpriteFrameName(name);
    return sprite != nullptr ? sprite : qz::Sprite::create();
}

// Either branch initialises the sprite, so a missing frame is not reported to the caller.
bool initWithFrameName(qz::Sprite* sprite, const std::string& name) {
    qz::SpriteFrame* frame = qz::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr || !sprite->initWithSpriteFrame(frame)) {
        sprite->init();
    }
    return true;
}

// With a cell size of 75 and a ball frame 150 wide this gives 75 * 1.6 / 150 = 0.8. The default
// width also keeps a zero-width frame from dividing by zero.
float lineScale() {
    const qz::SpriteFrame* ball = qz::SpriteFrameCache::getInstance()->getSpriteFrameByName("ball_0");
    const float width = ball != nullptr && ball->getOriginalSize().width > 0.0f
                            ? ball->getOriginalSize().width
                            : kDefaultBallWidth;
    return GameManager::getInstance()->cellSize * 1.6f / width;
}

float halfPitch() {
    return cellPitch() * 0.5f;
}

float cellPitch() {
    return GameManager::getInstance()->cellPitch;
}

qz::Color3B dimmedColor(qz::Color3B c) {
    const Color3B d = dimmedLineColor(Color3B{c.r, c.g, c.b});
    return {d.r, d.g, d.b};
}

// The result is in the node's own coordinates: a content size of 40 x 20 gives (20, 10).
qz::Vec2 centreOf(const qz::Node* node) {
    const qz::Size& size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

}  // namespace boardview
