/*
 * Draws a two-band frame round a rectangle, in the item's local units but with a thickness fixed
 * in design units. fit has to run again when the item's size, its scale or the limits change,
 * since drawing and the reported bounds both derive from what it stored, through outerRect.
 * Outward from the button come the gap (0 to 3 units), the bright line (3 to 7) and the glow (7 to
 * 11).
 */
#include "engine/input/FocusRing.h"

#include <algorithm>

#include "engine/drawing/Renderer.h"

namespace qz {

namespace {

// Four bands of a frame of thickness (tx, ty) whose outer edge is `outer`.
void drawFrame(Renderer& renderer, const AffineTransform& world, const Rect& outer, float tx, float ty,
               const Color4B& color) {
    const float x = outer.getMinX();
    const float y = outer.getMinY();
    const float w = outer.size.width;
    const float h = outer.size.height;
    renderer.drawSolidQuad(world, Rect(x, y, w, ty), color);                         // bottom
    renderer.drawSolidQuad(world, Rect(x, y + h - ty, w, ty), color);                // top
    // The sides leave out the corners, which the bottom and top bands already cover; painted
    // twice, translucent corners would stand out.
    renderer.drawSolidQuad(world, Rect(x, y + ty, tx, h - 2 * ty), color);           // left
    renderer.drawSolidQuad(world, Rect(x + w - tx, y + ty, tx, h - 2 * ty), color);  // right
}

}  // namespace

FocusRing* FocusRing::create() {
    return createAutoreleased<FocusRing>();
}

bool FocusRing::init() {
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    return true;
}

void FocusRing::fit(const Size& size, float scaleX, float scaleY, const Rect& bounds) {
    // At scale 2 one design unit is 0.5 local units. A scale near zero falls back to 1 instead of
    // being divided by.
    unitX_ = scaleX > 1e-4f ? 1.0f / scaleX : 1.0f;
    unitY_ = scaleY > 1e-4f ? 1.0f / scaleY : 1.0f;
    bounds_ = bounds;
    setContentSize(size);
}

Rect FocusRing::outerRect(float out) const {
    const Size& size = getContentSize();
    const float dx = out * unitX_;
    const float dy = out * unitY_;
    const float x0 = std::max(-dx, bounds_.getMinX());
    const float y0 = std::max(-dy, bounds_.getMinY());
    const float x1 = std::min(size.width + dx, bounds_.getMaxX());
    const float y1 = std::min(size.height + dy, bounds_.getMaxY());
    // When the bounds cut the whole frame away, the differences turn negative; the size then stops
    // at 0.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Rect FocusRing::lineRect() const {
    return outerRect(kGap + kLine);
}

void FocusRing::setBrightness(float brightness) {
    brightness_ = std::clamp(brightness, 0.0f, 1.0f);
}

void FocusRing::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    // At opacity 255 and brightness 0.6 the line's alpha is about 153 and the glow's about 48. The
    // clamp in setBrightness keeps both within a byte.
    const float alpha = static_cast<float>(opacity) * brightness_;
    const Color4B line(kColor, static_cast<std::uint8_t>(alpha));
    const Color4B glow(kColor, static_cast<std::uint8_t>(alpha * kGlowAlpha / 255.0f));
    const float lineX = kLine * unitX_, lineY = kLine * unitY_;
    const float glowX = kGlow * unitX_, glowY = kGlow * unitY_;
    drawFrame(renderer, world, outerRect(kGap + kLine + kGlow), glowX, glowY, glow);
    drawFrame(renderer, world, lineRect(), lineX, lineY, line);
}

std::optional<Rect> FocusRing::localDrawBounds() const {
    return outerRect(kGap + kLine + kGlow);
}

}  // namespace qz
