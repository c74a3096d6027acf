/*
 * Paints a button base in layers from back to front, so the call order is the stacking order:
 * shadow, shaded body, rim, gloss.
 */
#include "tools/assets/Style.h"

namespace qzart {

void glassPlate(Image& img, const Shape& plate, Rgba tint) {
    const Bounds& b = plate.box;
    img.fill(translate(plate, 0, 3), rgb255(0, 0, 0, 0.55f), 1.f, 3.f);
    img.fill(plate, linear({0, b.y0}, {0, b.y1}, {{0.f, scaled(tint, 1.35f)}, {1.f, scaled(tint, 0.7f)}}));
    // Shrinking by 1.5 first puts the band's outer side on the plate's own edge.
    img.fill(stroke(offset(plate, -1.5f), 1.5f), rgb255(255, 255, 255, 0.28f));
    // Gloss: a soft light band over the upper half.
    Shape upper =
        intersect(offset(plate, -3.f), roundRect(b.x0, b.y0, b.x1 - b.x0, (b.y1 - b.y0) * 0.48f, 0));
    img.fill(upper, linear({0, b.y0}, {0, b.y0 + (b.y1 - b.y0) * 0.5f},
                           {{0.f, rgb255(255, 255, 255, 0.16f)}, {1.f, rgb255(255, 255, 255, 0.02f)}}));
}

}  // namespace qzart
