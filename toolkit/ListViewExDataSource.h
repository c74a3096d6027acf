// What a ListViewEx asks of its owner: how many rows, how tall, and the row
// for an index.
#pragma once

#include "engine/Types.h"

class ListExItem;
class ListViewEx;

class ListViewExDataSource {
  public:
    virtual ~ListViewExDataSource() = default;
    virtual int numberOfCellsInTableView(ListViewEx* list) = 0;
    // The size of a row when rows do not differ.
    virtual qz::Size cellSizeForTable(ListViewEx* list) = 0;
    virtual qz::Size tableCellSizeForIndex(ListViewEx* list, int idx) { return cellSizeForTable(list); }
    // The row to show at idx: list->dequeueItem() when it gives one, else a
    // new row. Null leaves the place empty.
    virtual ListExItem* tableCellAtIndex(ListViewEx* list, int idx) = 0;
};
