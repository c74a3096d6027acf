// A picture button that darkens while pressed: a black copy of its picture
// (the overlay) covers it for as long as the finger is down. With the long
// touch on, holding the button for a second activates it without waiting for
// the finger to lift.
#pragma once

#include <string>

#include "engine/drawing/Renderer.h"
#include "engine/nodes/MenuItem.h"

namespace qz {
class Scale9Sprite;
class Sprite;
}  // namespace qz

class CCMenuOvImage : public qz::MenuItem {
  public:
    static constexpr float kLongTouchSeconds = 1.0f;

    static CCMenuOvImage* create(const std::string& file, float darkness, Callback callback = nullptr);
    static CCMenuOvImage* create(qz::Sprite* sprite, float darkness, Callback callback = nullptr);
    // A null overlay is made from the sprite.
    static CCMenuOvImage* create(qz::Sprite* sprite, qz::Sprite* overlay, float darkness,
                                 Callback callback = nullptr);
    // A null overlay is a 9-slice of the same frame, insets and size.
    static CCMenuOvImage* create(qz::Scale9Sprite* slice, qz::Scale9Sprite* overlay, float darkness,
                                 Callback callback = nullptr);
    static CCMenuOvImage* create(qz::Scale9Sprite* slice, float darkness, Callback callback = nullptr);
    // The sub-rectangle `rect` of an image file.
    static CCMenuOvImage* create(const std::string& file, const qz::Rect& rect, float darkness,
                                 Callback callback = nullptr);

    using qz::MenuItem::init;
    bool init(qz::Node* normal, qz::Node* overlay, float darkness, Callback callback);
    ~CCMenuOvImage() override;

    void selected() override;
    void unselected() override;

    void setLongTouchEnabled(bool on) { longTouchEnabled = on; }
    // Applies to both pictures.
    void setBlendFunc(qz::BlendMode mode);
    qz::Node* getNormalImage() const { return normal_; }
    qz::Node* getOverlayImage() const { return overlay_; }

    bool pressed = false;
    bool longTouchEnabled = false;
    // The held button has been activated by the timer.
    bool longTouchFired = false;
    bool longTouchPending = false;

  private:
    void onLongTouch(float dt);

    qz::Node* normal_ = nullptr;
    qz::Node* overlay_ = nullptr;
};
