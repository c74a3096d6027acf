/*
 * Draws a two-part frame around a content rectangle: a line set off by a gap, and a fainter glow
 * directly outside it. fit() stores the size and the inverse scales, which draw() and
 * localDrawBounds() both use to turn thicknesses into local units.
 */
#include "engine/FocusRing.h"

#include <algorithm>

#include "engine/Renderer.h"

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
    // The side bands stop short of the top and bottom ones, so translucent corners are not blended
    // twice: with h 100 and ty 4 they are 92 high.
    renderer.drawSolidQuad(world, Rect(x, y + ty, tx, h - 2 * ty), color);           // left
    renderer.drawSolidQuad(world, Rect(x + w - tx, y + ty, tx, h - 2 * ty), color);  // right
}

// Grows on both sides: 100 x 40 with dx and dy 3 gives (-3, -3, 106, 46).
Rect grown(const Size& size, float dx, float dy) {
    return Rect(-dx, -dy, size.width + 2 * dx, size.height + 2 * dy);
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

void FocusRing::fit(const Size& size, float scaleX, float scaleY) {
    // Cancels the scale: at 0.5 the unit is 2, so a band drawn twice as thick locally comes out at
    // its nominal thickness. Zero, tiny or negative scales fall back to 1, which avoids dividing
    // by zero.
    unitX_ = scaleX > 1e-4f ? 1.0f / scaleX : 1.0f;
    unitY_ = scaleY > 1e-4f ? 1.0f / scaleY : 1.0f;
    setContentSize(size);
}

void FocusRing::setBrightness(float brightness) {
    // The limit keeps opacity times brightness within 0 to 255 for draw()'s cast to a byte.
    brightness_ = std::clamp(brightness, 0.0f, 1.0f);
}

void FocusRing::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    const Size& size = getContentSize();
    const float alpha = static_cast<float>(opacity) * brightness_;
    const Color4B line(kColor, static_cast<std::uint8_t>(alpha));
    const Color4B glow(kColor, static_cast<std::uint8_t>(alpha * kGlowAlpha / 255.0f));
    const float lineX = kLine * unitX_, lineY = kLine * unitY_;
    const float glowX = kGlow * unitX_, glowY = kGlow * unitY_;
    const Rect lineOuter = grown(size, (kGap + kLine) * unitX_, (kGap + kLine) * unitY_);
    const Rect glowOuter = grown(size, (kGap + kLine + kGlow) * unitX_, (kGap + kLine + kGlow) * unitY_);
    drawFrame(renderer, world, glowOuter, glowX, glowY, glow);
    drawFrame(renderer, world, lineOuter, lineX, lineY, line);
}

std::optional<Rect> FocusRing::localDrawBounds() const {
    // Must stay equal to glowOuter in draw(), the outermost edge painted.
    return grown(getContentSize(), (kGap + kLine + kGlow) * unitX_, (kGap + kLine + kGlow) * unitY_);
}

}  // namespace qz
