// Small helpers shared by the board's sprites: pictures from the common
// sheet, the two scale factors every board fixes, and the dimmed colour of a
// segment being drawn.
#pragma once

#include <string>

#include "engine/Types.h"
#include "engine/nodes/Sprite.h"

namespace boardview {

// A sprite of the named frame of the common sheet. A frame the sheet lacks
// gives an empty sprite rather than null, so that a damaged sheet draws
// nothing instead of crashing the board.
qz::Sprite* frameSprite(const std::string& name);
// Initialises `sprite` with `name` (or empty, as above); always true.
bool initWithFrameName(qz::Sprite* sprite, const std::string& name);

// Line scale s: the line's pictures are drawn so that the ball frame's width
// maps to 1.6 cells.
float lineScale();
// Half the distance between cell centres: the bar frame is two pixels long,
// so scale x = q makes it reach the next cell's centre.
float halfPitch();
float cellPitch();

// The colour of a segment still being drawn: each channel / 2.5.
qz::Color3B dimmedColor(qz::Color3B c);

// Where a child is centred on a parent of the given content size.
qz::Vec2 centreOf(const qz::Node* node);

}  // namespace boardview
