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

// Colours that stay apart in protan, deutan and tritan vision and keep at
// least 3:1 against the board, full and dimmed. Segment k of a line has
// index step * k, step 1, 2 or 4: the entries are placed so that every two
// entries 1, 2 or 4 apart (around the wrap too) differ.
constexpr Color3B kWhite{235, 235, 235};
constexpr Color3B kBlue{60, 140, 230};
constexpr Color3B kOrange{230, 159, 0};
constexpr Color3B kGreen{0, 170, 125};
constexpr Color3B kSky{86, 180, 233};
constexpr std::array<Color3B, kPaletteSize> kColourSafe = {{
    kWhite,  kBlue,  kOrange, kWhite,  kGreen, kOrange, kWhite,  kBlue,  kOrange, kWhite,  kSky,
    kOrange, kWhite, kGreen,  kOrange, kWhite, kBlue,   kOrange, kWhite, kSky,    kOrange,
}};

// Three bright colours far apart in every kind of vision, in the same
// arrangement rule.
constexpr Color3B kMagenta{255, 80, 255};
constexpr Color3B kBrightWhite{255, 255, 255};
constexpr Color3B kLime{120, 255, 60};
constexpr std::array<Color3B, kPaletteSize> kHighContrast = {{
    kMagenta,     kBrightWhite, kLime,        kMagenta,     kBrightWhite, kLime,        kMagenta,
    kBrightWhite, kLime,        kMagenta,     kBrightWhite, kLime,        kMagenta,     kBrightWhite,
    kLime,        kMagenta,     kBrightWhite, kLime,        kMagenta,     kBrightWhite, kLime,
}};

int wrap(int v) {
    // The remainder takes the sign of v: -4 gives -4, which is lifted to 17, a valid index.
    const int m = v % kPaletteSize;
    return m < 0 ? m + kPaletteSize : m;
}

}  // namespace

Color3B paletteColorIn(qz::ColourScheme scheme, int index) {
    const std::size_t i = static_cast<std::size_t>(wrap(index));
    switch (scheme) {
        case qz::ColourScheme::ColourSafe:
            return kColourSafe[i];
        case qz::ColourScheme::HighContrast:
            return kHighContrast[i];
        default:
            return kPalette[i];
    }
}

Color3B paletteColor(int index) {
    return paletteColorIn(qz::Accessibility::getInstance()->colourScheme(), index);
}

Color3B dimmedLineColor(qz::ColourScheme scheme, Color3B c) {
    const bool design = scheme == qz::ColourScheme::Design;
    auto dim = [design](unsigned char v) {
        const double d = static_cast<double>(v);
        return static_cast<unsigned char>(design ? d / 2.5 : d * 0.8);
    };
    return {dim(c.r), dim(c.g), dim(c.b)};
}

Color3B dimmedLineColor(Color3B c) {
    return dimmedLineColor(qz::Accessibility::getInstance()->colourScheme(), c);
}

Color3B errorFlashColor() {
    // Bright enough for 3:1 against the board in every kind of vision.
    return {255, 90, 90};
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
