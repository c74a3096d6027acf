/*
 * Keeps one dark box with an endlessly turning wheel on the node that asked last. create() first
 * takes down the earlier box through remove(), and the parent then owns the new one. The static
 * current_ is a plain pointer, which the destructor clears if the box dies together with its
 * parent.
 */
#include "popups/indicator.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"

indicator* indicator::current_ = nullptr;

indicator* indicator::create(qz::Node* parent) {
    remove();
    if (parent == nullptr) {
        return nullptr;
    }
    qz::SpriteFrame* frame = qz::SpriteFrameCache::getInstance()->getSpriteFrameByName("round40_white_box");
    auto* box = new indicator();
    if (!box->initWithSpriteFrame(frame, qz::Rect(20, 20, 1, 1))) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    box->setContentSize({240, 160});
    box->setColor(qz::Color3B::black());
    box->setOpacity(140);
    const qz::Size area = parent->getContentSize();
    box->setPosition(area.width / 2, area.height / 2);

    if (qz::Sprite* wheel = qz::Sprite::createWithSpriteFrameName("indicator")) {
        wheel->setScaleX(-1.0f);
        wheel->setPosition(120, 80);
        // At 120 degrees a second the wheel makes a full turn in three seconds.
        wheel->runAction(qz::RepeatForever::create(qz::RotateBy::create(1.0f, kDegreesPerSecond)));
        box->addChild(wheel, 10);
    }
    parent->addChild(box, kIndicatorZ);
    current_ = box;
    return box;
}

void indicator::remove() {
    if (current_ != nullptr) {
        indicator* doomed = current_;
        // Cleared before the removal, since that may destroy the box at once.
        current_ = nullptr;
        doomed->removeFromParent();
    }
}

indicator::~indicator() {
    // A replaced box that dies late must not wipe the pointer to its successor.
    if (current_ == this) {
        current_ = nullptr;
    }
}
