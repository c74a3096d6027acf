/*
 * Draws one sprite frame as up to nine textured rectangles. The create functions all lead to a
 * SpriteFrame, which initWithSpriteFrame() retains and the destructor releases. draw() works out
 * the cuts afresh from the frame's rectangle, the cap insets and the content size, so a changed
 * inset or size shows at the next draw with nothing to rebuild. A rotated frame bypasses the
 * slicing.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/SpriteFrame.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/drawing/Texture2D.h"
#include "engine/drawing/TextureCache.h"

namespace qz {

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleased<Scale9Sprite>(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    const Size s = texture->getContentSize();
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, s.width, s.height)),
                                 capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr) {
        return false;
    }
    frame_ = frame;
    frame_->retain();
    capInsets_ = capInsets;
    setAnchorPoint({0.5f, 0.5f});
    // The node starts at the picture's own size, where the slices are drawn unscaled; a later
    // setContentSize() is what stretches it.
    setContentSize(frame->getRect().size);
    return true;
}

Scale9Sprite::~Scale9Sprite() {
    if (frame_ != nullptr) {
        frame_->release();
    }
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ != nullptr ? frame_->getRect().size : Size();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    Texture2D* texture = frame_ != nullptr ? frame_->getTexture() : nullptr;
    if (texture == nullptr) {
        return;
    }
    const Rect& fr = frame_->getRect();
    const Color4B color = drawColor(opacity);
    const Size& size = getContentSize();
    if (frame_->isRotated()) {
        // Slicing a turned region is not supported: stretch it whole.
        renderer.drawTextureRect(texture, world, Rect(0, 0, size.width, size.height),
                                 frame_->getTextureRegion(), color, false, false, true);
        return;
    }
    Rect centre = capInsets_;
    // An inset without area in either direction selects the thirds: a 30 x 30 frame gets the
    // centre (10, 10, 10, 10), so each cap is 10 wide.
    if (centre.size.width <= 0 || centre.size.height <= 0) {
        centre = Rect(fr.size.width / 3, fr.size.height / 3, fr.size.width / 3, fr.size.height / 3);
    }
    // Picture-space cuts (x right, y down) and the matching local cuts
    // (x right, y up); caps shrink evenly when the node is smaller than them.
    float left = std::clamp(centre.getMinX(), 0.0f, fr.size.width);
    // The upper limit is what the left cap has left over, so the two caps together never exceed
    // the picture and srcX below stays in ascending order.
    float right = std::clamp(fr.size.width - centre.getMaxX(), 0.0f, fr.size.width - left);
    float top = std::clamp(centre.getMinY(), 0.0f, fr.size.height);
    float bottom = std::clamp(fr.size.height - centre.getMaxY(), 0.0f, fr.size.height - top);
    // Caps of 10 and 10 on a node 10 wide give sx = 0.5, so dstX becomes 0, 5, 5, 10 and the
    // middle column vanishes. The extra test for a sum above zero keeps the division valid.
    const float sx = (left + right) > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    const float sy = (top + bottom) > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1.0f;
    // The cuts are offset by the frame's origin because the source rectangles are positions in the
    // whole texture, not in the picture.
    const float srcX[4] = {fr.getMinX(), fr.getMinX() + left, fr.getMaxX() - right, fr.getMaxX()};
    const float srcY[4] = {fr.getMinY(), fr.getMinY() + top, fr.getMaxY() - bottom, fr.getMaxY()};
    const float dstX[4] = {0.0f, left * sx, size.width - right * sx, size.width};
    // Row 0 is the picture's top, drawn at the top of the node.
    const float dstY[4] = {size.height, size.height - top * sy, bottom * sy, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = dstX[col + 1] - dstX[col];
            // dstY falls from the node's top to 0 while srcY grows downwards, hence the opposite
            // order of subtraction here and in rh.
            const float h = dstY[row] - dstY[row + 1];
            const float rw = srcX[col + 1] - srcX[col];
            const float rh = srcY[row + 1] - srcY[row];
            if (w <= 0 || h <= 0 || rw <= 0 || rh <= 0) {
                continue;
            }
            // The lower edge of the row, dstY[row + 1], is the origin because local y points up.
            renderer.drawTextureRect(texture, world, Rect(dstX[col], dstY[row + 1], w, h),
                                     Rect(srcX[col], srcY[row], rw, rh), color);
        }
    }
}

}  // namespace qz
