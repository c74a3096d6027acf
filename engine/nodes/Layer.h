// Layers: full-screen nodes that can take touches and keys. A layer is
// positioned by its bottom-left corner (it ignores the anchor for position).
#pragma once

#include <vector>

#include "engine/input/EventListener.h"
#include "engine/nodes/Node.h"

namespace qz {

class Layer : public Node {
  public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Touches arrive at the handlers below while the layer is on stage and
    // visible. One-by-one is the usual mode; swallowing (default on) hides
    // touches the layer claims from the layers under it.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    void setTouchMode(TouchMode mode);
    void setSwallowsTouches(bool on);
    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}

    void setKeyboardEnabled(bool on);
    virtual void onKeyPressed(KeyCode key, Event* event) {}
    virtual void onKeyReleased(KeyCode key, Event* event) {}

  private:
    void registerTouchListener();
    void dropTouchListener();
    EventListener* touchListener_ = nullptr;
    EventListener* keyListener_ = nullptr;
    TouchMode touchMode_ = TouchMode::OneByOne;
    bool swallow_ = true;
};

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color) { return init(color, -1, -1); }
    bool init(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
    std::optional<Rect> localDrawBounds() const override {
        return Rect(0, 0, getContentSize().width, getContentSize().height);
    }
};

}  // namespace qz
