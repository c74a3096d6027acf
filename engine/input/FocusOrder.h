// Where the keyboard focus may go and in which order: the geometry under
// KeyFocus, free of its state. Positions are the centres of the items'
// rectangles in the scene's space (design units, y up).
#pragma once

#include <vector>

#include "engine/Types.h"

namespace qz {

class MenuItem;
class Node;

// The centre of an item's rectangle in the scene.
Vec2 focusCentre(const MenuItem* item);
bool insideWindow(const Vec2& p);
bool isAncestor(const Node* ancestor, const Node* node);
// The item itself may take the focus, whatever its surroundings: visible,
// enabled, focusable and with something to run.
bool itemTakesFocus(const MenuItem* item);
// The node is a menu whose items a finger could press now.
bool menuTakesFocus(const Node* node);

// The items under `root` that may take the focus (in enabled menus, in no
// hidden subtree, their centres in the window), in reading order: rows from
// the top (centres within half a button's height of the row's first), left
// to right within a row.
std::vector<MenuItem*> focusableItems(Node* root);

// The item of `items` nearest to `from` ahead in `direction` (a unit step
// along one axis); one far off to the side costs twice its offset. Null
// when none lies ahead.
MenuItem* nearestToward(const std::vector<MenuItem*>& items, const MenuItem* from, Vec2 direction);

}  // namespace qz
