// A vertical list of rows with reuse: only the rows that show are in use,
// and a row that scrolls out of view is handed back to the data source for
// the next index that comes into view. Rows start `leadingInset` below the
// view's top edge and the content ends `trailingInset` below the last row.
//
// Scrolling: a drag moves the content with the finger and, let go, glides on
// and slows down (elapsed time, not frames); the mouse wheel scrolls by
// lines; scrollToRow and setContentOffset move it in code. Without bounce
// the content never leaves its bounds; with bounce a drag may pull it past
// them and it springs back on release.
//
// A touch is a tap until it travels more than kTapSlop; a tap that ends on
// the row it began on reaches the delegate as tableCellTouched, a touch held
// still on a row as tableCellLongTouched. The keyboard reaches the rows as
// buttons (ListViewExKeys): Tab and the arrows move the focus from row to
// row, scrolling the list, and Enter taps the focused row.
//
// Rows wholly outside the view are taken out of the drawing; the view does
// not cut a row that stands partly over its edge (the engine has no clip
// rectangle), so a list meant to end inside the screen keeps opaque nodes
// above it there.
#pragma once

#include <memory>
#include <vector>

#include "engine/nodes/Layer.h"

class ListExItem;
class ListViewExKeys;
class ListViewExDataSource;
class ListViewExDelegate;

class ListViewEx : public qz::Layer {
  public:
    static constexpr float kTapSlop = 12.0f;
    static constexpr float kLongTouchSeconds = 0.6f;
    static constexpr float kWheelLine = 60.0f;
    // Speed lost per second of gliding: v(t) = v0 * exp(-kGlideDecay * t).
    static constexpr float kGlideDecay = 3.0f;
    static constexpr float kMinGlideSpeed = 20.0f;
    static constexpr float kScrollSeconds = 0.3f;
    static constexpr float kSpringSeconds = 0.25f;

    static ListViewEx* create(ListViewExDataSource* source, qz::Size viewSize);
    bool initWithViewSize(ListViewExDataSource* source, qz::Size viewSize);
    ~ListViewEx() override;

    void setDataSource(ListViewExDataSource* source) { source_ = source; }
    void setDelegate(ListViewExDelegate* delegate) { delegate_ = delegate; }
    void setLeadingInset(float inset) { leadingInset_ = inset; }
    void setTrailingInset(float inset) { trailingInset_ = inset; }
    float getLeadingInset() const { return leadingInset_; }
    float getTrailingInset() const { return trailingInset_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    qz::Size getViewSize() const { return getContentSize(); }

    // Asks the data source for the rows again; keeps the offset where it
    // still fits.
    void reloadData();
    int getRowCount() const { return static_cast<int>(rowTops_.size()); }
    // A row's top edge, from the content's top, and its height; 0 for no row.
    float getRowTop(int row) const;
    float getRowHeight(int row) const;
    // Leading inset, the rows and the trailing inset.
    float getContentHeight() const { return contentHeight_; }

    // How far the content has moved up: 0 shows it from its top; the
    // largest offset shows its end at the view's bottom edge.
    float getContentOffset() const { return offset_; }
    float getMaxOffset() const;
    void setContentOffset(float offset, bool animated = false);
    // Brings the row's top to the top of the view (as far as the content
    // allows); row 0 goes back to the very top, inset included.
    void scrollToRow(int row, bool animated);
    // Positive lines scroll back towards the top, as a wheel turned away.
    void scrollByWheel(float lines);

    // A free row for the data source to fill, preferring the one that last
    // showed the index being asked for; null when there is none.
    ListExItem* dequeueItem();
    // The row showing idx, or null when idx is out of view.
    ListExItem* itemAtIndex(int idx) const;
    const std::vector<ListExItem*>& getShownItems() const { return shown_; }
    // Every row the list holds, shown or free.
    std::size_t getItemCount() const { return shown_.size() + free_.size(); }
    // The row under a point of the view (local coordinates), or -1.
    int rowAt(qz::Vec2 local) const;
    // A tap on the row from elsewhere (the keyboard): the row is brought into
    // view if it is out of it, then the delegate hears tableCellTouched.
    void tapRow(int row);
    // The keyboard's handles on the rows.
    const ListViewExKeys& keys() const { return *keys_; }

    bool isDragging() const { return dragging_; }
    bool isGliding() const { return gliding_; }

    void update(float dt) override;
    bool onTouchBegan(qz::Touch* touch, qz::Event* event) override;
    void onTouchMoved(qz::Touch* touch, qz::Event* event) override;
    void onTouchEnded(qz::Touch* touch, qz::Event* event) override;
    void onTouchCancelled(qz::Touch* touch, qz::Event* event) override;

  private:
    void applyOffset(float offset);
    void layoutRows();
    void freeItem(ListExItem* item);
    float clampOffset(float offset) const;
    void stopScrolling();
    void startTween(float to, float seconds);
    qz::Vec2 localOf(const qz::Touch* touch) const;

    ListViewExDataSource* source_ = nullptr;
    ListViewExDelegate* delegate_ = nullptr;
    std::unique_ptr<ListViewExKeys> keys_;
    qz::Node* container_ = nullptr;
    std::vector<float> rowTops_;  // from the content's top edge
    std::vector<float> rowHeights_;
    std::vector<ListExItem*> shown_;
    std::vector<ListExItem*> free_;
    float leadingInset_ = 0.0f;
    float trailingInset_ = 0.0f;
    float contentHeight_ = 0.0f;
    float offset_ = 0.0f;
    bool bounceable_ = false;
    int askingFor_ = -1;

    // Touch.
    bool dragging_ = false;
    bool touching_ = false;
    bool longFired_ = false;
    int pressedRow_ = -1;
    float startY_ = 0.0f;
    float lastY_ = 0.0f;
    float holdTime_ = 0.0f;
    float sinceMove_ = 0.0f;
    float pendingTravel_ = 0.0f;
    float velocity_ = 0.0f;

    // Gliding and tweens.
    bool gliding_ = false;
    bool tweening_ = false;
    float tweenFrom_ = 0.0f;
    float tweenTo_ = 0.0f;
    float tweenTime_ = 0.0f;
    float tweenSeconds_ = 0.0f;
};
