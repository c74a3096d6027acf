// Text for pictures: one sans family per script (DejaVu Sans for Latin, Noto
// Sans CJK for Korean and Japanese, chosen by the text's first hangul, kana
// or ideograph), found through fontconfig and rendered by SDL2_ttf into
// coverage masks that the rasteriser paints.
#pragma once

#include <string>

#include "tools/assets/Raster.h"

namespace qzart {

enum class Weight { Regular, Bold };

// Opens the fonts; false (with a message on stderr) when none is installed.
bool initText();
void shutdownText();

// The text's coverage at the given pixel size, tightly cropped to its ink
// horizontally and to the font's line box vertically.
Mask textMask(const std::string& text, int pixelSize, Weight weight);

// Draws text centred on (cx, cy) with an optional drop shadow.
void drawText(Image& img, const std::string& text, int pixelSize, Weight weight, float cx, float cy,
              const Paint& paint, float shadowAlpha = 0.f, int shadowBlur = 3, int shadowDy = 3);

}  // namespace qzart
