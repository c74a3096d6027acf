// The 21 colours that balls and line segments are drawn in, and the step by
// which a board walks through them.
#pragma once

#include "game/catalog/Color3B.h"

inline constexpr int kPaletteSize = 21;

// Palette colour of an index; indices outside 0..20 wrap around.
Color3B paletteColor(int index);

// (step * k) mod 21, never negative: k may be below zero for the target of an
// empty line.
int paletteIndex(int colorStep, int k);

// Palette step for an N x N board: 4 for the small boards, 2 for the middle
// ones and 1 for the largest, read from g_nMaxNoticeNum. Sizes outside the
// table get 1.
int colorStepForSize(int n);
