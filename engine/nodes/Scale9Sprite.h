// A 9-slice sprite: the corners keep their size, edges stretch one way and
// the centre both ways, so one small picture makes panels of any size.
// Cap insets name the stretchable centre rectangle of the picture (pixels,
// from its top-left corner); an empty rectangle means the middle third.
#pragma once

#include <string>

#include "engine/nodes/Node.h"

namespace qz {

class SpriteFrame;

class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = {});
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    using Node::init;
    bool init(SpriteFrame* frame, const Rect& capInsets) { return initWithSpriteFrame(frame, capInsets); }
    ~Scale9Sprite() override;

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // The picture's own size.
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
    std::optional<Rect> localDrawBounds() const override {
        return Rect(0, 0, getContentSize().width, getContentSize().height);
    }

  private:
    SpriteFrame* frame_ = nullptr;
    Rect capInsets_;
};

}  // namespace qz
