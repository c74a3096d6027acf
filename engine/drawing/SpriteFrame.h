// One picture inside a texture: its rectangle (pixels, y down as stored), a
// 90-degree turn in the atlas, and the trim offset within the original size.
#pragma once

#include "engine/Types.h"
#include "engine/platform/Ref.h"

namespace qz {

class Texture2D;

class SpriteFrame : public Ref {
  public:
    // rect is the picture's own size at its place in the texture; a rotated
    // frame occupies rect.size turned (height × width) there.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false,
                                          const Vec2& offset = {}, const Size& originalSize = {});
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Centre of the trimmed picture relative to the centre of the original,
    // y up.
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // The region the picture covers in the texture (turned when rotated).
    Rect getTextureRegion() const;

  private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace qz
