// A textured rectangle: a whole image file, a rectangle of a texture, or a
// sprite frame of an atlas. Node colour tints it, opacity fades it.
#pragma once

#include <string>

#include "engine/drawing/Renderer.h"
#include "engine/nodes/Node.h"

namespace qz {

class Texture2D;
class SpriteFrame;

class Sprite : public Node {
  public:
    static Sprite* create();
    // A picture file through the texture cache; null when it does not load.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null for a name the sprite-frame cache does not know.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    // The part of the texture shown; also sets the content size.
    void setTextureRect(const Rect& rect, bool rotated = false, const Size& untrimmedSize = {});
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current picture when the name is unknown.
    void setSpriteFrame(const std::string& name);
    // The frame last set, or null.
    SpriteFrame* getSpriteFrame() const { return frame_; }

    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
    std::optional<Rect> localDrawBounds() const override { return drawnRect(); }

  protected:
    void applyRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // Where the picture is drawn in local coordinates (trim and mirroring
    // applied).
    Rect drawnRect() const;

    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    // Where the (trimmed) picture sits inside the content rectangle.
    Vec2 offset_;
    Vec2 trimOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace qz
