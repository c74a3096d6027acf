// The mark of the keyboard focus: a warm gold frame with a soft glow a few
// units outside a button's rectangle, the same thickness on screen however
// the button is scaled. It is a child of the focused item, so it moves,
// fades and dies with it; KeyFocus places it and makes it breathe.
#pragma once

#include "engine/nodes/Node.h"

namespace qz {

class FocusRing : public Node {
  public:
    static constexpr float kGap = 3.0f;   // between the button and the line
    static constexpr float kLine = 4.0f;  // the bright line
    static constexpr float kGlow = 4.0f;  // the faint band outside it
    static inline constexpr Color3B kColor{255, 206, 84};
    static constexpr std::uint8_t kGlowAlpha = 80;

    static FocusRing* create();
    bool init() override;

    // Covers `size` (the item's content) for an item drawn at world scale
    // (scaleX, scaleY), so that the frame keeps its thickness in design units;
    // the frame stays inside `bounds` (the window, in the item's space).
    void fit(const Size& size, float scaleX, float scaleY, const Rect& bounds);
    // Where the bright line's outer edge runs, in the item's space.
    Rect lineRect() const;
    // 0..1: how bright the frame is drawn right now.
    void setBrightness(float brightness);
    float getBrightness() const { return brightness_; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
    std::optional<Rect> localDrawBounds() const override;

  private:
    Rect outerRect(float out) const;

    Rect bounds_;
    float unitX_ = 1.0f;  // one design unit in local units
    float unitY_ = 1.0f;
    float brightness_ = 1.0f;
};

}  // namespace qz
