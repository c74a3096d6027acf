/*
 * Keeps one counted reference to the texture from a successful init until destruction, and
 * converts the picture's upright rectangle into the area it covers in the atlas.
 */
#include "engine/drawing/SpriteFrame.h"

#include "engine/drawing/Texture2D.h"

namespace qz {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (texture == nullptr) {
        return false;
    }
    texture_ = texture;
    texture_->retain();
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // An original size that is not positive both ways gives way to rect's, so the picture counts
    // as untrimmed.
    originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

Rect SpriteFrame::getTextureRegion() const {
    if (rotated_) {
        // The origin stays and the sides swap: a 30×80 picture at (100, 0) covers 80×30 there.
        return {rect_.origin.x, rect_.origin.y, rect_.size.height, rect_.size.width};
    }
    return rect_;
}

}  // namespace qz
