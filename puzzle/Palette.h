// The 21 colours that balls and line segments are drawn in, and the step by
// which a board walks through them.
#pragma once

#include "engine/platform/Accessibility.h"
#include "game/catalog/Color3B.h"

inline constexpr int kPaletteSize = 21;

// Palette colour of an index in the player's colour scheme (the
// accessibility settings); indices outside 0..20 wrap around.
Color3B paletteColor(int index);
// The same in a given scheme.
Color3B paletteColorIn(qz::ColourScheme scheme, int index);
// The dimmed form of a line colour, for the segment being drawn. The
// accessible schemes dim less, so that the segment keeps its contrast with
// the board.
Color3B dimmedLineColor(qz::ColourScheme scheme, Color3B c);
Color3B dimmedLineColor(Color3B c);
// The flash on the cells a finished line left empty.
Color3B errorFlashColor();

// (step * k) mod 21, never negative: k may be below zero for the target of an
// empty line.
int paletteIndex(int colorStep, int k);

// Palette step for an N x N board: 4 for the small boards, 2 for the middle
// ones and 1 for the largest, read from g_nMaxNoticeNum. Sizes outside the
// table get 1.
int colorStepForSize(int n);
