// The one visual language of the game's pictures: colours, the corner radius
// and the shared building blocks (panels, glass buttons, glyph colour).
#pragma once

#include <array>

#include "tools/assets/Raster.h"

namespace qzart {

// The 21 ball and line colours, in palette order.
inline constexpr std::array<std::array<int, 3>, 21> kPalette{{
    {197, 40, 40},  {197, 87, 40},  {197, 127, 40}, {197, 170, 40}, {174, 197, 40}, {131, 197, 40},
    {90, 197, 40},  {44, 197, 40},  {40, 197, 80},  {40, 197, 121}, {40, 197, 163}, {40, 178, 197},
    {40, 131, 197}, {40, 90, 197},  {40, 44, 197},  {80, 40, 197},  {121, 40, 197}, {163, 40, 197},
    {197, 40, 182}, {197, 40, 138}, {197, 40, 97},
}};

inline Rgba paletteColour(int i) {
    return rgb255(kPalette[i][0], kPalette[i][1], kPalette[i][2]);
}

// Shared corner radius of every rounded panel and button.
inline constexpr float kRadius = 20.f;

// The dark backdrop that the particles drift over.
inline Rgba bgTop() {
    return rgb255(24, 28, 46);
}
inline Rgba bgBottom() {
    return rgb255(10, 12, 22);
}
// Glyphs and text on dark glass.
inline Rgba ink() {
    return rgb255(236, 240, 248);
}
inline Rgba accent() {
    return paletteColour(11);
}  // the teal of the logo and switches
inline Rgba gold() {
    return rgb255(255, 200, 60);
}

// A dark glass disc or rounded plate with a light rim, the base of every
// picture button; the glyph goes on top.
void glassPlate(Image& img, const Shape& plate, Rgba tint = rgb255(46, 52, 78));

}  // namespace qzart
