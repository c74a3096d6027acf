// One row of a ListViewEx. The list hands a row that has scrolled out of
// view back to its data source for another index, so a row keeps no state
// that its index does not give it again.
#pragma once

#include "engine/nodes/Node.h"

class ListExItem : public qz::Node {
  public:
    static constexpr int kNoIndex = -1;

    static ListExItem* create();
    bool init() override;

    // The row index the item shows, or kNoIndex while it is free.
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    // Forgets the index when the row is taken out of view.
    virtual void reset() { idx_ = kNoIndex; }

  private:
    int idx_ = kNoIndex;
};
