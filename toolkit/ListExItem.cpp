#include "toolkit/ListExItem.h"

ListExItem* ListExItem::create() {
    return qz::createAutoreleased<ListExItem>();
}

bool ListExItem::init() {
    if (!qz::Node::init()) {
        return false;
    }
    // Rows are placed by their bottom-left corner, as the list lays them out.
    setAnchorPoint({0.0f, 0.0f});
    return true;
}
