/*
 * A menu item that shows one picture and, while pressed, a black translucent copy over it. The
 * create overloads settle which overlay to use and hand both nodes to init, which stacks them. A
 * press goes through selected and unselected, which show and hide the overlay; when long touch is
 * enabled, selected also starts a timer that unselected cancels. If the timer runs out first,
 * onLongTouch ends the press and activates the item itself.
 */
#include "scenes/CCMenuOvImage.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr const char* kLongTouchKey = "CCMenuOvImage.longTouch";

// The copy that covers the picture while pressed: same shape, black.
qz::Sprite* overlayFor(qz::Sprite* sprite) {
    // The frame is preferred; a sprite without one is copied from its texture with the same rect
    // and rotation, so the shade matches the part shown. With neither there is no overlay.
    if (sprite->getSpriteFrame() != nullptr) {
        return qz::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
    }
    if (sprite->getTexture() == nullptr) {
        return nullptr;
    }
    return qz::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(),
                                         sprite->isTextureRectRotated());
}

qz::Scale9Sprite* overlayFor(qz::Scale9Sprite* slice) {
    qz::Scale9Sprite* copy =
        qz::Scale9Sprite::createWithSpriteFrame(slice->getSpriteFrame(), slice->getCapInsets());
    if (copy != nullptr) {
        // The copy must be stretched to the slice's present size, or it would not cover it.
        copy->setContentSize(slice->getContentSize());
    }
    return copy;
}

std::uint8_t darknessOpacity(float darkness) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(darkness, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

CCMenuOvImage* CCMenuOvImage::create(const std::string& file, float darkness, Callback callback) {
    return create(qz::Sprite::create(file), nullptr, darkness, std::move(callback));
}

CCMenuOvImage* CCMenuOvImage::create(qz::Sprite* sprite, float darkness, Callback callback) {
    return create(sprite, nullptr, darkness, std::move(callback));
}

CCMenuOvImage* CCMenuOvImage::create(qz::Sprite* sprite, qz::Sprite* overlay, float darkness,
                                     Callback callback) {
    if (sprite == nullptr) {
        return nullptr;
    }
    // An overlay given by the caller wins; one is derived from the picture only when it is null.
    if (overlay == nullptr) {
        overlay = overlayFor(sprite);
    }
    return qz::createAutoreleased<CCMenuOvImage>(
        static_cast<qz::Node*>(sprite), static_cast<qz::Node*>(overlay), darkness, std::move(callback));
}

CCMenuOvImage* CCMenuOvImage::create(qz::Scale9Sprite* slice, qz::Scale9Sprite* overlay, float darkness,
                                     Callback callback) {
    if (slice == nullptr) {
        return nullptr;
    }
    if (overlay == nullptr) {
        overlay = overlayFor(slice);
    }
    return qz::createAutoreleased<CCMenuOvImage>(
        static_cast<qz::Node*>(slice), static_cast<qz::Node*>(overlay), darkness, std::move(callback));
}

CCMenuOvImage* CCMenuOvImage::create(qz::Scale9Sprite* slice, float darkness, Callback callback) {
    return create(slice, nullptr, darkness, std::move(callback));
}

CCMenuOvImage* CCMenuOvImage::create(const std::string& file, const qz::Rect& rect, float darkness,
                                     Callback callback) {
    return create(qz::Sprite::create(file, rect), nullptr, darkness, std::move(callback));
}

bool CCMenuOvImage::init(qz::Node* normal, qz::Node* overlay, float darkness, Callback callback) {
    if (normal == nullptr) {
        return false;
    }
    qz::MenuItem::init(std::move(callback));
    normal_ = normal;
    // Both pictures hang by their bottom left corner on the item's origin, so they line up with
    // each other and with the item's content size.
    normal_->setAnchorPoint({0, 0});
    normal_->setPosition(0, 0);
    addChild(normal_, 0);
    setContentSize(normal_->getContentSize());
    // Without an overlay the item still works; it just does not darken, and later uses test for
    // null.
    if (overlay != nullptr) {
        overlay_ = overlay;
        overlay_->setAnchorPoint({0, 0});
        overlay_->setPosition(0, 0);
        overlay_->setColor(qz::Color3B::black());
        overlay_->setOpacity(darknessOpacity(darkness));
        overlay_->setVisible(false);
        addChild(overlay_, 1);
    }
    return true;
}

CCMenuOvImage::~CCMenuOvImage() = default;

void CCMenuOvImage::selected() {
    pressed = true;
    // Cleared at the start of each press, not at its end, so it can still be read after the
    // release.
    longTouchFired = false;
    qz::MenuItem::selected();
    normal_->setVisible(true);
    if (overlay_ != nullptr) {
        overlay_->setVisible(true);
    }
    if (longTouchEnabled) {
        longTouchPending = true;
        scheduleOnce([this](float dt) { onLongTouch(dt); }, kLongTouchSeconds, kLongTouchKey);
    }
}

void CCMenuOvImage::unselected() {
    pressed = false;
    // A release before the time is up cancels the timer, so a short press cannot fire the long
    // touch later.
    if (longTouchPending) {
        longTouchPending = false;
        unschedule(kLongTouchKey);
    }
    qz::MenuItem::unselected();
    normal_->setVisible(true);
    if (overlay_ != nullptr) {
        overlay_->setVisible(false);
    }
}

void CCMenuOvImage::onLongTouch(float dt) {
    // Cleared before unselected runs, which then does not unschedule the timer that is firing
    // right now. The fired flag is set before activate, so the callback can tell a long touch from
    // a tap.
    longTouchPending = false;
    longTouchFired = true;
    // Released first, so the menu does not activate the item again when the
    // finger finally lifts.
    unselected();
    activate();
}

void CCMenuOvImage::setBlendFunc(qz::BlendMode mode) {
    for (qz::Node* image : {normal_, overlay_}) {
        // The cast gives null for an absent overlay and for a node that is not a Sprite, so both
        // are passed over.
        if (auto* sprite = dynamic_cast<qz::Sprite*>(image)) {
            sprite->setBlendMode(mode);
        }
    }
}
