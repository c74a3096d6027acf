/*
 * Gathers the menu items that can take the keyboard focus from a node tree, sorts them into
 * reading order and picks a neighbour in a given direction. focusableItems passes collect's
 * draw-order list on to readingOrder, and nearestToward then works on such a list. Nothing is kept
 * between calls: positions are measured anew each time, so a result describes the nodes only until
 * they move, and the item pointers in it are not retained.
 */
#include "engine/input/FocusOrder.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"

namespace qz {

Vec2 focusCentre(const MenuItem* item) {
    const Size& s = item->getContentSize();
    return item->convertToWorldSpace({s.width / 2, s.height / 2});
}

bool insideWindow(const Vec2& p) {
    const Size win = Director::getInstance()->getWinSize();
    return p.x >= 0 && p.x <= win.width && p.y >= 0 && p.y <= win.height;
}

bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

bool itemTakesFocus(const MenuItem* item) {
    return item->isVisible() && item->isEnabled() && item->isFocusable() && item->hasCallback();
}

// A null node, or one that is no menu, gives false, so an item's parent can be passed unchecked.
bool menuTakesFocus(const Node* node) {
    const auto* menu = dynamic_cast<const Menu*>(node);
    return menu != nullptr && menu->isEnabled() && menu->isRunning();
}

namespace {

struct Placed {
    MenuItem* item;
    Vec2 centre;  // in the scene's space
    float height;
};

float worldHeightOf(const MenuItem* item) {
    const AffineTransform w = item->getNodeToWorldTransform();
    // The length of the transformed y axis, so rotation does not matter: 40 units at scale 1.5
    // give 60 at any angle.
    return item->getContentSize().height * std::hypot(w.c, w.d);
}

// Every focusable item under `node` in draw order, skipping hidden subtrees.
void collect(Node* node, std::vector<MenuItem*>& out) {
    if (!node->isVisible()) {
        return;
    }
    const bool isMenu = menuTakesFocus(node);
    for (Node* child : node->getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child); item != nullptr && isMenu) {
            if (itemTakesFocus(item) && insideWindow(focusCentre(item))) {
                out.push_back(item);
            }
            // An item directly in a usable menu ends the walk there, taken or not; its own
            // children are not searched.
            continue;
        }
        collect(child, out);
    }
}

// Reading order: rows from the top (items whose centres lie within half a
// button's height of the row's first), left to right within a row.
std::vector<MenuItem*> readingOrder(const std::vector<MenuItem*>& items) {
    std::vector<Placed> placed;
    placed.reserve(items.size());
    for (MenuItem* item : items) {
        placed.push_back({item, focusCentre(item), worldHeightOf(item)});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.centre.y > b.centre.y; });
    std::vector<MenuItem*> ordered;
    ordered.reserve(placed.size());
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first + 1;
        while (end < placed.size()) {
            // Measured from the row's first item, not the previous one, so a slanting column
            // cannot chain into a single row. Heights 60 and 40 give a tolerance of 20: with the
            // first centre at 300, one at 285 joins the row and one at 275 starts the next.
            const float tolerance = std::max(8.0f, std::min(placed[first].height, placed[end].height) / 2);
            if (placed[first].centre.y - placed[end].centre.y > tolerance) {
                break;
            }
            ++end;
        }
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (std::size_t i = first; i < end; ++i) {
            ordered.push_back(placed[i].item);
        }
        first = end;
    }
    return ordered;
}

}  // namespace

std::vector<MenuItem*> focusableItems(Node* root) {
    std::vector<MenuItem*> items;
    if (root != nullptr) {
        collect(root, items);
    }
    return readingOrder(items);
}

MenuItem* nearestToward(const std::vector<MenuItem*>& items, const MenuItem* from, Vec2 direction) {
    const Vec2 origin = focusCentre(from);
    MenuItem* best = nullptr;
    float bestScore = 0.0f;
    for (MenuItem* item : items) {
        if (item == from) {
            continue;
        }
        const Vec2 v = focusCentre(item) - origin;
        const float ahead = v.x * direction.x + v.y * direction.y;
        if (ahead <= 1.0f) {
            continue;
        }
        const float aside = std::fabs(v.x * direction.y - v.y * direction.x);
        // Going right from (0, 0), an item at (100, 0) scores 100 and one at (60, 30) scores 60 +
        // 2 * 30 = 120, so the straighter one wins. On a tie the earlier in `items` stays.
        const float score = ahead + 2.0f * aside;
        if (best == nullptr || score < bestScore) {
            best = item;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace qz
