/*
 * A vertical list that keeps row nodes only for the rows in view. reloadData asks the data source
 * for the row heights and builds the table of row tops; from then on applyOffset is the one place
 * where the offset changes, moving the container, freeing and fetching rows and telling the
 * delegate. Touches, the wheel, tweens and glides all end there. offset_ is the distance scrolled
 * down from the top of the content, and update runs at most one of finger, tween and glide per
 * frame.
 */
#include "toolkit/ListViewEx.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "toolkit/ListExItem.h"
#include "toolkit/ListViewExDataSource.h"
#include "toolkit/ListViewExDelegate.h"
#include "toolkit/ListViewExKeys.h"

namespace {

// A drag that rests longer than this before the release glides no more.
constexpr float kRestBeforeRelease = 0.1f;
// How far a bounceable list follows the finger past its bounds.
constexpr float kPullFactor = 0.5f;

// A cubic curve that starts fast and settles gently: at t = 0.5 it has already covered 1 - 0.125 =
// 0.875 of the way.
float easeOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

ListViewEx* ListViewEx::create(ListViewExDataSource* source, qz::Size viewSize) {
    auto* list = new ListViewEx();
    if (!list->initWithViewSize(source, viewSize)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool ListViewEx::initWithViewSize(ListViewExDataSource* source, qz::Size viewSize) {
    if (!qz::Layer::init()) {
        return false;
    }
    source_ = source;
    setContentSize(viewSize);
    container_ = qz::Node::create();
    container_->setAnchorPoint({0.0f, 0.0f});
    addChild(container_);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The mouse wheel scrolls the list under it on a desktop.
    auto* wheel = qz::EventListenerMouse::create();
    wheel->onMouseScroll = [this](float lines, qz::Event* event) {
        scrollByWheel(lines);
        event->stopPropagation();
    };
    qz::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, this);
    // Must exist before the first update or reloadData, since update, applyOffset and reloadData
    // use keys_ without a null check.
    keys_ = std::make_unique<ListViewExKeys>(*this);
    scheduleUpdate();
    return true;
}

// Defined here because destroying the unique_ptr needs the full type of ListViewExKeys.
ListViewEx::~ListViewEx() = default;

float ListViewEx::getRowTop(int row) const {
    return row >= 0 && row < getRowCount() ? rowTops_[static_cast<std::size_t>(row)] : 0.0f;
}

float ListViewEx::getRowHeight(int row) const {
    return row >= 0 && row < getRowCount() ? rowHeights_[static_cast<std::size_t>(row)] : 0.0f;
}

void ListViewEx::tapRow(int row) {
    if (row < 0 || row >= getRowCount() || delegate_ == nullptr) {
        return;
    }
    // A row out of view has no item, so it is scrolled in without animation, which lays it out
    // before the call returns. The item can still be missing afterwards if the data source gave
    // none.
    if (itemAtIndex(row) == nullptr) {
        scrollToRow(row, false);
    }
    if (ListExItem* item = itemAtIndex(row)) {
        delegate_->tableCellTouched(this, item);
    }
}

float ListViewEx::getMaxOffset() const {
    // Content shorter than the view gives 0, not a negative limit, so the bounds passed to
    // std::clamp are never reversed.
    return std::max(0.0f, contentHeight_ - getContentSize().height);
}

float ListViewEx::clampOffset(float offset) const {
    return std::clamp(offset, 0.0f, getMaxOffset());
}

void ListViewEx::reloadData() {
    for (ListExItem* item : shown_) {
        freeItem(item);
    }
    shown_.clear();
    rowTops_.clear();
    rowHeights_.clear();
    const int count = source_ != nullptr ? std::max(0, source_->numberOfCellsInTableView(this)) : 0;
    float top = leadingInset_;
    for (int i = 0; i < count; ++i) {
        // Negative heights count as zero, which keeps the row tops in ascending order as the
        // bisection in layoutRows requires. With an inset of 10 and heights of 50 and 60 the tops
        // are 10 and 60, and the rows end at 120.
        const float h = std::max(0.0f, source_->tableCellSizeForIndex(this, i).height);
        rowTops_.push_back(top);
        rowHeights_.push_back(h);
        top += h;
    }
    contentHeight_ = top + trailingInset_;
    stopScrolling();
    // The content may have become shorter, so the old offset is brought back into range before
    // rows are fetched for it.
    applyOffset(clampOffset(offset_));
    keys_->rebuild();
}

void ListViewEx::freeItem(ListExItem* item) {
    // Kept as a hidden child, so reuse needs no change of the tree.
    item->setVisible(false);
    // The item keeps its index while it is free, so that dequeueItem can give it back for the same
    // row. itemAtIndex searches only shown_, so the old index misleads no one.
    free_.push_back(item);
}

ListExItem* ListViewEx::dequeueItem() {
    if (free_.empty()) {
        return nullptr;
    }
    // Prefers the item that last showed the row being asked for, and otherwise takes the one freed
    // most recently.
    auto same = std::find_if(free_.begin(), free_.end(),
                             [this](const ListExItem* item) { return item->getIdx() == askingFor_; });
    if (same == free_.end()) {
        same = free_.end() - 1;
    }
    ListExItem* item = *same;
    free_.erase(same);
    // The reset has to wait until here, because the search above compares the old indices.
    item->reset();
    item->setVisible(true);
    return item;
}

ListExItem* ListViewEx::itemAtIndex(int idx) const {
    for (ListExItem* item : shown_) {
        if (item->getIdx() == idx) {
            return item;
        }
    }
    return nullptr;
}

int ListViewEx::rowAt(qz::Vec2 local) const {
    const qz::Size view = getContentSize();
    if (local.x < 0 || local.x > view.width || local.y < 0 || local.y > view.height) {
        return -1;
    }
    // Turns the upward y of the view into a distance from the top of the content: in a view 400
    // high scrolled by 100, y = 350 gives 400 - 350 + 100 = 150.
    const float fromTop = view.height - local.y + offset_;
    for (std::size_t i = 0; i < rowTops_.size(); ++i) {
        // The lower bound is included and the upper one is not, so a point on a border belongs to
        // the row below it and a row of zero height is never hit.
        if (fromTop >= rowTops_[i] && fromTop < rowTops_[i] + rowHeights_[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ListViewEx::applyOffset(float offset) {
    const bool moved = offset != offset_;
    offset_ = offset;
    // y points up, so raising the container by the offset scrolls the content down the list. The
    // offset is set before layoutRows, which reads it, and the delegate is told last, when the
    // rows already match.
    container_->setPosition(0, offset_);
    layoutRows();
    keys_->layout();
    if (moved && delegate_ != nullptr) {
        delegate_->scrollViewDidScroll(this);
    }
}

void ListViewEx::layoutRows() {
    const float viewHeight = getContentSize().height;
    const auto inView = [&](int i) {
        const float top = rowTops_[static_cast<std::size_t>(i)];
        // A row that only touches an edge is not in view: with offset 100 and height 400, a row
        // ending at 100 or starting at 500 is left out.
        return top < offset_ + viewHeight && top + rowHeights_[static_cast<std::size_t>(i)] > offset_;
    };
    // Rows gone out of view become free first, so the ones coming in can
    // take their place.
    for (std::size_t k = 0; k < shown_.size();) {
        ListExItem* item = shown_[k];
        if (item->getIdx() < 0 || item->getIdx() >= getRowCount() || !inView(item->getIdx())) {
            freeItem(item);
            // k stays where it is, because the next item moves into the freed place.
            shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    if (source_ == nullptr || rowTops_.empty()) {
        return;
    }
    // The first row in view, found by bisection over the row tops.
    const auto first = std::upper_bound(rowTops_.begin(), rowTops_.end(), offset_);
    // upper_bound finds the first top beyond the offset, so one before it is the row under the
    // upper edge. With tops 0, 50, 100 and offset 70 it finds index 2, and i becomes 1. An offset
    // above the first row gives -1, which the loop raises to 0.
    int i = static_cast<int>(first - rowTops_.begin()) - 1;
    for (i = std::max(i, 0);
         i < getRowCount() && rowTops_[static_cast<std::size_t>(i)] < offset_ + viewHeight; ++i) {
        if (!inView(i) || itemAtIndex(i) != nullptr) {
            continue;
        }
        // Set only around the call, so that a dequeueItem made by the data source knows which row
        // is wanted.
        askingFor_ = i;
        ListExItem* item = source_->tableCellAtIndex(this, i);
        askingFor_ = -1;
        if (item == nullptr) {
            continue;
        }
        // A row the data source made anew, or one of ours it took again.
        std::erase(free_, item);
        // The index is set after the data source returns, since dequeueItem has reset it on a
        // reused item.
        item->setIdx(i);
        item->setVisible(true);
        // The position does not depend on the offset, because the container carries the scrolling.
        // In a view 400 high, a row with top 50 and height 60 has its bottom edge at 400 - 50 - 60
        // = 290.
        item->setPosition(
            0, viewHeight - rowTops_[static_cast<std::size_t>(i)] - rowHeights_[static_cast<std::size_t>(i)]);
        // Reused items are still children of the container and must not be added a second time.
        if (item->getParent() != container_) {
            container_->addChild(item);
        }
        shown_.push_back(item);
    }
}

void ListViewEx::stopScrolling() {
    gliding_ = false;
    tweening_ = false;
    velocity_ = 0.0f;
}

void ListViewEx::startTween(float to, float seconds) {
    stopScrolling();
    // Jumps at once when there is no time or no distance to cover. update divides by
    // tweenSeconds_, so a tween must never start with zero seconds.
    if (seconds <= 0.0f || to == offset_) {
        applyOffset(to);
        return;
    }
    tweening_ = true;
    tweenFrom_ = offset_;
    tweenTo_ = to;
    tweenTime_ = 0.0f;
    tweenSeconds_ = seconds;
}

void ListViewEx::setContentOffset(float offset, bool animated) {
    startTween(clampOffset(offset), animated ? kScrollSeconds : 0.0f);
}

void ListViewEx::scrollToRow(int row, bool animated) {
    // Row 0 scrolls to offset 0 and not to its own top, so the leading inset comes into view too.
    if (row <= 0 || rowTops_.empty()) {
        setContentOffset(0.0f, animated);
        return;
    }
    const int last = getRowCount() - 1;
    // A row past the end counts as the last one. setContentOffset clamps once more, so a row near
    // the end may come to rest below the upper edge.
    setContentOffset(rowTops_[static_cast<std::size_t>(std::min(row, last))], animated);
}

void ListViewEx::scrollByWheel(float lines) {
    if (dragging_) {
        return;
    }
    // During a tween the step counts from where the tween is heading, not from the point it has
    // reached. Positive lines lower the offset, towards the top of the list.
    const float target = (tweening_ ? tweenTo_ : offset_) - lines * kWheelLine;
    setContentOffset(target, false);
}

void ListViewEx::update(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    if (!touching_) {
        keys_->follow();
    }
    if (touching_) {
        sinceMove_ += dt;
        if (dragging_) {
            // Speed of the finger, smoothed over the last frames.
            const float now = pendingTravel_ / dt;
            // Averages the old speed with the new: travelling 10 in each frame of 0.02 seconds is
            // 500 per second, and from rest the result is 250, then 375. A frame without movement
            // keeps the speed; onTouchEnded uses sinceMove_ to notice a finger that had stopped.
            velocity_ = pendingTravel_ != 0.0f ? 0.5f * velocity_ + 0.5f * now : velocity_;
            pendingTravel_ = 0.0f;
        } else if (!longFired_ && pressedRow_ >= 0) {
            holdTime_ += dt;
            if (holdTime_ >= kLongTouchSeconds) {
                // Set before the delegate is called, so a hold is reported once and its release
                // does not count as a tap.
                longFired_ = true;
                ListExItem* item = itemAtIndex(pressedRow_);
                if (delegate_ != nullptr && item != nullptr) {
                    delegate_->tableCellLongTouched(this, item);
                }
            }
        }
        return;
    }
    if (tweening_) {
        tweenTime_ += dt;
        // Capped at 1 so that a long last frame does not carry the list past its goal.
        const float t = std::min(1.0f, tweenTime_ / tweenSeconds_);
        applyOffset(tweenFrom_ + (tweenTo_ - tweenFrom_) * easeOut(t));
        if (t >= 1.0f) {
            tweening_ = false;
        }
        return;
    }
    if (gliding_) {
        float next = offset_ + velocity_ * dt;
        // The exponential makes the slowing independent of the frame rate: two frames of half the
        // length reduce the speed as much as one full frame.
        velocity_ *= std::exp(-kGlideDecay * dt);
        const float bounded = clampOffset(next);
        if (bounded != next) {
            // Ran into an end: stop there (a bounceable list springs back
            // from as far as it got).
            next = bounded;
            gliding_ = false;
        } else if (std::fabs(velocity_) < kMinGlideSpeed) {
            gliding_ = false;
        }
        applyOffset(next);
    }
}

qz::Vec2 ListViewEx::localOf(const qz::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

bool ListViewEx::onTouchBegan(qz::Touch* touch, qz::Event* event) {
    if (touching_) {
        return false;  // one finger at a time
    }
    const qz::Vec2 local = localOf(touch);
    const qz::Size view = getContentSize();
    if (local.x < 0 || local.x > view.width || local.y < 0 || local.y > view.height) {
        return false;
    }
    // A touch catches a list that is still moving, whether it glides or follows a tween.
    stopScrolling();
    touching_ = true;
    dragging_ = false;
    longFired_ = false;
    pressedRow_ = rowAt(local);
    startY_ = local.y;
    lastY_ = local.y;
    holdTime_ = 0.0f;
    sinceMove_ = 0.0f;
    pendingTravel_ = 0.0f;
    return true;
}

void ListViewEx::onTouchMoved(qz::Touch* touch, qz::Event* event) {
    if (!touching_) {
        return;
    }
    const qz::Vec2 local = localOf(touch);
    if (!dragging_) {
        // Within the slop the touch can still become a tap or a long touch; once beyond it, it
        // stays a drag until the release.
        if (std::fabs(local.y - startY_) <= kTapSlop) {
            return;
        }
        dragging_ = true;
        // The drag takes over from where the finger is, without a jump.
        lastY_ = local.y;
        return;
    }
    const float travel = local.y - lastY_;
    lastY_ = local.y;
    pendingTravel_ += travel;
    sinceMove_ = 0.0f;
    // An upward finger raises local.y and with it the offset, so the content follows the finger.
    float next = offset_ + travel;
    if (!bounceable_) {
        next = clampOffset(next);
    } else if (next != clampOffset(next)) {
        // Past an end the step is scaled down: at offset 0 a travel of -20 would reach -20, which
        // is out of bounds, so the list moves to -10.
        next = offset_ + travel * kPullFactor;
    }
    applyOffset(next);
}

void ListViewEx::onTouchEnded(qz::Touch* touch, qz::Event* event) {
    if (!touching_) {
        return;
    }
    touching_ = false;
    if (dragging_) {
        dragging_ = false;
        // A list pulled past an end springs back and never glides, so this comes before the speed
        // is looked at.
        if (offset_ != clampOffset(offset_)) {
            startTween(clampOffset(offset_), kSpringSeconds);
            return;
        }
        // The smoothed speed does not fade while the finger rests, so it is dropped here if the
        // last move was more than 0.1 seconds ago.
        if (sinceMove_ > kRestBeforeRelease) {
            velocity_ = 0.0f;
        }
        gliding_ = std::fabs(velocity_) >= kMinGlideSpeed;
        return;
    }
    if (longFired_) {
        return;
    }
    const int row = rowAt(localOf(touch));
    // Press and release must hit the same row; a small movement across a row border is no tap on
    // either.
    if (row >= 0 && row == pressedRow_ && delegate_ != nullptr) {
        if (ListExItem* item = itemAtIndex(row)) {
            delegate_->tableCellTouched(this, item);
        }
    }
}

void ListViewEx::onTouchCancelled(qz::Touch* touch, qz::Event* event) {
    touching_ = false;
    dragging_ = false;
    velocity_ = 0.0f;
    // A cancelled touch neither taps nor glides, but a list left past its end must still return.
    if (offset_ != clampOffset(offset_)) {
        startTween(clampOffset(offset_), kSpringSeconds);
    }
}
