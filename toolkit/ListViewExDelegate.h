// What a ListViewEx tells its owner: rows tapped or held, and scrolling.
#pragma once

class ListExItem;
class ListViewEx;

class ListViewExDelegate {
  public:
    virtual ~ListViewExDelegate() = default;
    // A tap: the finger went down and up on the same row without dragging.
    virtual void tableCellTouched(ListViewEx* list, ListExItem* item) = 0;
    // The finger rested on a row for ListViewEx::kLongTouchSeconds.
    virtual void tableCellLongTouched(ListViewEx* list, ListExItem* item) {}
    virtual void scrollViewDidScroll(ListViewEx* list) {}
};
