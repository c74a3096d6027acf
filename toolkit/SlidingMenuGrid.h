// A paged grid of tiles: `columns` x `rows` tiles a page, pages side by side
// (or stacked), turned by a swipe longer than the dead zone and tapped tile
// by tile. It reports the page it settles on and the tile tapped to its
// owner through ICallbackSlidingMenuGrid.
//
// Touch states: idle; tracking (the finger went down, the tile under it is
// highlighted); dragging (`moving`: the finger travelled more than
// kDragSlop along the paging axis, the grid follows it, no tile is
// highlighted). Only the first finger of a touch sequence is followed.
//
// The keyboard reaches the tiles of the page on show as buttons
// (SlidingMenuGridKeys): Tab and the arrows move the focus from tile to
// tile and on to the page beside, Enter taps the focused tile.
#pragma once

#include <memory>
#include <vector>

#include "engine/nodes/Layer.h"
#include "toolkit/ICallbackSlidingMenuGrid.h"

namespace qz {
class Label;
}

class SlidingMenuGridKeys;

class SlidingMenuGrid : public qz::Layer {
  public:
    SlidingMenuGrid();
    ~SlidingMenuGrid() override;

    // Travel along the paging axis that a touch may make and still tap.
    static constexpr float kDragSlop = 5.0f;
    static constexpr float kDefaultDeadZone = 10.0f;
    static constexpr float kPageTurnSeconds = 0.3f;
    static constexpr std::uint8_t kHighlightOpacity = 128;
    static constexpr int kItemZ = 1;
    static constexpr int kPageLabelZ = 10;

    // An autoreleased grid of `tiles` (kept in order, each at z 1 with its
    // own tag), null when it cannot be built.
    static SlidingMenuGrid* menuWithArray(const std::vector<qz::LayerColor*>& tiles, int columns, int rows,
                                          qz::Vec2 origin, qz::Vec2 pitch, bool vertical = false);
    bool initWithArray(const std::vector<qz::LayerColor*>& tiles, int columns, int rows, qz::Vec2 origin,
                       qz::Vec2 pitch, bool vertical);

    // page1 counts from 1; 0 or less is the first page, past the last is
    // the last.
    void gotoPage(int page1, float duration);
    void moveToCurrentPage(float duration);
    qz::Vec2 GetPositionOfCurrentPage() const;
    qz::Vec2 GetPositionOfCurrentPageWithOffset(float d) const;
    // The first tile whose own rectangle holds the touch, or null.
    qz::LayerColor* GetItemWithinTouch(qz::Touch* touch) const;
    qz::LayerColor* GetItemAt(const qz::Vec2& world) const;
    // Tells the owner of a tap on tile `index` (in the order given), as a
    // finger lifted on it does.
    void clickItem(int index);

    float GetSwipeDeadZone() const { return swipeDeadZone; }
    void SetSwipeDeadZone(float zone) { swipeDeadZone = zone; }
    bool IsVerticallyPaged() const { return vertical; }
    void SetVerticalPaging(bool on);
    void setCallbackSlidingMenuGrid(ICallbackSlidingMenuGrid* owner) { callback = owner; }

    // A label under the last row of page page1 (1-based), its left edge at
    // the first column.
    void setPageLabel(int page1, qz::Label* label);

    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    int getPageCount() const { return pageCount; }
    int getCurrentPage() const { return currentPage; }
    bool isMoving() const { return moving; }
    bool isTouchActive() const { return touchActive; }
    qz::LayerColor* getSelectedItem() const { return selectedItem; }
    qz::Node* getItemsNode() const { return itemsNode; }
    const std::vector<qz::LayerColor*>& getItems() const { return items_; }
    const SlidingMenuGridKeys& keys() const { return *keys_; }

    void onEnter() override;
    void onExit() override;

    void onTouchesBegan(const std::vector<qz::Touch*>& touches, qz::Event* event) override;
    void onTouchesMoved(const std::vector<qz::Touch*>& touches, qz::Event* event) override;
    void onTouchesEnded(const std::vector<qz::Touch*>& touches, qz::Event* event) override;
    void onTouchesCancelled(const std::vector<qz::Touch*>& touches, qz::Event* event) override;

  private:
    void buildGrid();
    void buildGridVertical();
    // The touch of this sequence among `touches`, or null.
    qz::Touch* followed(const std::vector<qz::Touch*>& touches) const;
    qz::Vec2 touchInParent(const qz::Touch* touch) const;
    void releaseSelected();

    qz::Node* itemsNode = nullptr;
    std::vector<qz::LayerColor*> items_;
    qz::Vec2 pitch;
    qz::Vec2 origin;
    int columns = 1;
    int rows = 1;
    int pageCount = 0;
    int currentPage = 0;
    bool vertical = false;
    float swipeDeadZone = kDefaultDeadZone;
    bool touchActive = false;
    bool moving = false;
    qz::LayerColor* selectedItem = nullptr;
    qz::Vec2 touchStart;
    qz::Vec2 touchNow;
    float moveDelta = 0.0f;
    int touchId_ = -1;
    ICallbackSlidingMenuGrid* callback = nullptr;
    std::unique_ptr<SlidingMenuGridKeys> keys_;
};
