// The game's design area for a given window: a 640 × 960 base that grows up
// to 720 × 1136 with the window's aspect, so taller screens get more height
// and wider ones more width, and the whole area is always shown.
#pragma once

#include "engine/Types.h"

namespace qz {

// With the frame's long side L and short side S: taller than base (L/S >
// base.h/base.w) keeps the base width and gets the height base.w × L/S, at
// most limit.height; otherwise keeps the base height and gets the width
// base.h × S/L, at most limit.width. The result is portrait. A frame with no
// area gives the base.
Size designSizeForFrame(const Size& frame, const Size& base = {640, 960}, const Size& limit = {720, 1136});

// The design area in the frame's own orientation: a portrait (or square)
// frame gets designSizeForFrame; a landscape one gets the same size with its
// sides swapped (height base.w, width growing with the aspect up to
// limit.height), so that a phone on its side or a wide window lays the
// screens out across rather than showing the portrait area small.
Size orientedDesignSizeForFrame(const Size& frame, const Size& base = {640, 960},
                                const Size& limit = {720, 1136});

// Whether a design area is laid out across: wider than tall.
inline bool isLandscapeDesign(const Size& design) {
    return design.width > design.height;
}

}  // namespace qz
