/*
 * Shows a rectangle of a texture, given directly or through a sprite frame. Both ways end in
 * applyRect(), which sets the content size and the picture's offset inside it; drawnRect() adds
 * the mirroring, and draw() passes the result to the renderer. The sprite holds one reference to
 * its texture and a separate one to its frame, and releases both when destroyed.
 */
#include "engine/nodes/Sprite.h"

#include "engine/Director.h"
#include "engine/drawing/SpriteFrame.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/drawing/Texture2D.h"
#include "engine/drawing/TextureCache.h"

namespace qz {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    return texture != nullptr ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    return texture != nullptr ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    const Size s = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, s.width, s.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    // A sprite that fails here has not been autoreleased yet, so it is deleted directly;
    // autorelease() comes only after success.
    if (texture == nullptr || !sprite->initWithTexture(texture, rect, rotated)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (frame == nullptr || !sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    init();
    setTexture(texture);
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    init();
    setSpriteFrame(frame);
    // setSpriteFrame() ignores a null frame, so the member tells whether a frame was really taken.
    return frame_ != nullptr;
}

Sprite::~Sprite() {
    if (texture_ != nullptr) {
        texture_->release();
    }
    if (frame_ != nullptr) {
        frame_->release();
    }
}

// Exchanges the reference only: the rectangle, content size and offset stay as they were until
// setTextureRect() or setSpriteFrame() changes them.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) {
        return;
    }
    if (texture != nullptr) {
        texture->retain();
    }
    if (texture_ != nullptr) {
        texture_->release();
    }
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    trimOffset_ = {};  // a plain rectangle carries no trim of a frame
    applyRect(rect, rotated, untrimmedSize);
}

// Reads trimOffset_, so callers must set or clear that first.
void Sprite::applyRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    // An untrimmed size without area means the picture was not trimmed, and the rectangle's own
    // size is used.
    const Size full = (untrimmedSize.width > 0 && untrimmedSize.height > 0) ? untrimmedSize : rect.size;
    setContentSize(full);
    // Centres the picture in the full size, then shifts it by the trim. A 60 x 40 picture of a 100
    // x 80 original with trim (5, -10) lands at (20 + 5, 20 - 10) = (25, 10).
    offset_ = {(full.width - rect.size.width) * 0.5f + trimOffset_.x,
               (full.height - rect.size.height) * 0.5f + trimOffset_.y};
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    // Retaining before releasing keeps the frame alive when the same one is set again.
    frame->retain();
    if (frame_ != nullptr) {
        frame_->release();
    }
    frame_ = frame;
    setTexture(frame->getTexture());
    trimOffset_ = frame->getOffset();
    applyRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Rect Sprite::drawnRect() const {
    const Size& full = getContentSize();
    Vec2 at = offset_;
    // Mirroring mirrors the trim as well, so the picture stays in place.
    if (flipX_) {
        // With a full width of 100, a picture 60 wide at x = 25 has 15 free on its right, so
        // mirrored it starts at 100 - 25 - 60 = 15.
        at.x = full.width - at.x - rect_.size.width;
    }
    if (flipY_) {
        at.y = full.height - at.y - rect_.size.height;
    }
    return {at.x, at.y, rect_.size.width, rect_.size.height};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (texture_ == nullptr) {
        return;
    }
    const Rect local = drawnRect();
    // rect_ keeps the upright size, which drawnRect() needs; a rotated picture lies turned in the
    // texture, so width and height swap for the source region only.
    const Rect region =
        rotated_ ? Rect(rect_.origin.x, rect_.origin.y, rect_.size.height, rect_.size.width) : rect_;
    renderer.drawTextureRect(texture_, world, local, region, drawColor(opacity), flipX_, flipY_, rotated_,
                             blend_);
}

}  // namespace qz
