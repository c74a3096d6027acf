/*
 * Maps any integer onto the 21 colours by wrapping, and derives a board's colour step from the
 * notice table.
 */
#include "puzzle/Palette.h"

#include <array>

#include "game/catalog/GameInfo.h"

namespace {

constexpr std::array<Color3B, kPaletteSize> kPalette = {{
    {197, 40, 40},  {197, 87, 40},  {197, 127, 40}, {197, 170, 40}, {174, 197, 40}, {131, 197, 40},
    {90, 197, 40},  {44, 197, 40},  {40, 197, 80},  {40, 197, 121}, {40, 197, 163}, {40, 178, 197},
    {40, 131, 197}, {40, 90, 197},  {40, 44, 197},  {80, 40, 197},  {121, 40, 197}, {163, 40, 197},
    {197, 40, 182}, {197, 40, 138}, {197, 40, 97},
}};

int wrap(int v) {
    // The remainder takes the sign of v: -4 gives -4, which is lifted to 17, a valid index.
    const int m = v % kPaletteSize;
    return m < 0 ? m + kPaletteSize : m;
}

}  // namespace

Color3B paletteColor(int index) {
    return kPalette[static_cast<std::size_t>(wrap(index))];
}

int paletteIndex(int colorStep, int k) {
    return wrap(colorStep * k);
}

int colorStepForSize(int n) {
    constexpr int kTableSize = 16;
    if (n < 0 || n >= kTableSize) {
        return 1;
    }
    // A table value of 6 gives step 4, 7 to 15 give 2, and 16 or more gives 1.
    const int m = g_nMaxNoticeNum[n];
    if (m < 7) {
        return 4;
    }
    if (m < 16) {
        return 2;
    }
    return 1;
}
