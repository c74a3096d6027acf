/*
 * Lays tiles out in pages of columns by rows and turns the pages by moving the whole layer,
 * sideways or up and down. The build methods place the tiles and count the pages; gotoPage and
 * swipes then change currentPage, which counts from 0, and moveToCurrentPage turns it into a
 * position and reports it to callback. A touch passes from began through moved to ended or
 * cancelled, and touchActive, touchId_, moving and selectedItem decide between tap and drag. keys_
 * is told of rebuilds, page moves and new touches along the way.
 */
#include "toolkit/SlidingMenuGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/text/Label.h"
#include "toolkit/SlidingMenuGridKeys.h"

SlidingMenuGrid::SlidingMenuGrid() = default;
SlidingMenuGrid::~SlidingMenuGrid() = default;

// Returns null when the set-up fails, for example with 0 columns, so the result needs a check
// before use.
SlidingMenuGrid* SlidingMenuGrid::menuWithArray(const std::vector<qz::LayerColor*>& tiles, int columns,
                                                int rows, qz::Vec2 origin, qz::Vec2 pitch, bool vertical) {
    auto* grid = new SlidingMenuGrid();
    if (!grid->initWithArray(tiles, columns, rows, origin, pitch, vertical)) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool SlidingMenuGrid::initWithArray(const std::vector<qz::LayerColor*>& tiles, int columnCount, int rowCount,
                                    qz::Vec2 firstOrigin, qz::Vec2 tilePitch, bool verticalPaging) {
    if (!qz::Layer::init() || columnCount < 1 || rowCount < 1) {
        return false;
    }
    columns = columnCount;
    rows = rowCount;
    origin = firstOrigin;
    pitch = tilePitch;
    vertical = verticalPaging;
    itemsNode = qz::Node::create();
    addChild(itemsNode, 0);
    keys_ = std::make_unique<SlidingMenuGridKeys>(*this);
    for (qz::LayerColor* tile : tiles) {
        // Null entries take up no cell: from {A, null, B}, B gets index 1 and the second place in
        // the grid.
        if (tile != nullptr) {
            items_.push_back(tile);
            itemsNode->addChild(tile, kItemZ, tile->getTag());
        }
    }
    if (vertical) {
        buildGridVertical();
    } else {
        buildGrid();
    }
    keys_->rebuild();
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    return true;
}

void SlidingMenuGrid::buildGrid() {
    const qz::Size win = getContentSize();
    const qz::Vec2 at = getPosition();
    int c = 0;
    int r = 0;
    int p = 0;
    pageCount = 0;
    for (qz::LayerColor* tile : items_) {
        // A page counts from its first tile, so a short last page is still
        // reachable.
        if (c == 0 && r == 0) {
            pageCount += 1;
        }
        // Tiles fill a row, then the next row, then the next page. With 3 columns and 2 rows, the
        // eighth tile has c 1, r 0 and p 1, so it stands one page width and one pitch to the right
        // of the first.
        tile->setPosition(
            win.width * static_cast<float>(p) + origin.x + at.x + pitch.x * static_cast<float>(c),
            win.height - origin.y + at.y - pitch.y * static_cast<float>(r));
        if (++c == columns) {
            c = 0;
            if (++r == rows) {
                r = 0;
                ++p;
            }
        }
    }
}

void SlidingMenuGrid::buildGridVertical() {
    const qz::Size win = getContentSize();
    const qz::Vec2 at = getPosition();
    int c = 0;
    int r = 0;
    int p = 0;
    pageCount = 0;
    for (qz::LayerColor* tile : items_) {
        if (c == 0 && r == 0) {
            pageCount += 1;
        }
        // Later pages lie below the first, each a full height further down, which is why the layer
        // has to move up to show them.
        tile->setPosition(origin.x + at.x + pitch.x * static_cast<float>(c),
                          win.height - origin.y + at.y - pitch.y * static_cast<float>(r) -
                              win.height * static_cast<float>(p));
        if (++c == columns) {
            c = 0;
            if (++r == rows) {
                r = 0;
                ++p;
            }
        }
    }
}

void SlidingMenuGrid::SetVerticalPaging(bool on) {
    if (on == vertical) {
        return;
    }
    vertical = on;
    if (vertical) {
        buildGridVertical();
    } else {
        buildGrid();
    }
    keys_->rebuild();
    // currentPage still fits, because turning the axis changes neither the tiles per page nor the
    // page count. The jump has no animation, but callback hears OnChangePage all the same.
    moveToCurrentPage(0);
}

// page1 counts from 1 and is brought into range: with 3 pages, 2 gives currentPage 1, 7 gives 2,
// and 0 or less gives the first page.
void SlidingMenuGrid::gotoPage(int page1, float duration) {
    if (page1 <= 0 || pageCount < 1) {
        currentPage = 0;
    } else {
        currentPage = std::min(page1, pageCount) - 1;
    }
    moveToCurrentPage(duration);
}

// The layer moves against the direction of its pages: for currentPage 2, a width of 800 gives x
// -1600, while vertical paging with a height of 600 gives y 1200.
qz::Vec2 SlidingMenuGrid::GetPositionOfCurrentPage() const {
    const qz::Size win = getContentSize();
    const float page = static_cast<float>(currentPage);
    return vertical ? qz::Vec2(0, win.height * page) : qz::Vec2(-win.width * page, 0);
}

qz::Vec2 SlidingMenuGrid::GetPositionOfCurrentPageWithOffset(float d) const {
    const qz::Vec2 page = GetPositionOfCurrentPage();
    return vertical ? qz::Vec2(page.x, page.y + d) : qz::Vec2(page.x + d, page.y);
}

void SlidingMenuGrid::moveToCurrentPage(float duration) {
    // Ends a turn still running together with its closing settled() call, so that two moves never
    // compete for the position. Other actions run on this layer stop too.
    stopAllActions();
    keys_->showCurrentPage();
    if (duration > 0) {
        runAction(qz::Sequence::create(
            {qz::EaseBounceIn::create(qz::MoveTo::create(duration, GetPositionOfCurrentPage())),
             qz::CallFunc::create([this] { keys_->settled(); })}));
    } else {
        setPosition(GetPositionOfCurrentPage());
        keys_->settled();
    }
    // The callback hears of the page as the turn starts, not when it ends, and also when the page
    // is the same as before, as after a short drag that falls back.
    if (callback != nullptr) {
        callback->OnChangePage(currentPage, pageCount);
    }
}

qz::LayerColor* SlidingMenuGrid::GetItemAt(const qz::Vec2& world) const {
    for (qz::LayerColor* tile : items_) {
        // Converting into each tile's own space takes the layer's current shift into account, so
        // the page needs no separate handling. Where tiles overlap, the earlier one in items_
        // wins.
        const qz::Vec2 local = tile->convertToNodeSpace(world);
        const qz::Size size = tile->getContentSize();
        if (qz::Rect(0, 0, size.width, size.height).containsPoint(local)) {
            return tile;
        }
    }
    return nullptr;
}

// The index is a place in items_, whereas the callback receives the tile's tag; an index out of
// range does nothing.
void SlidingMenuGrid::clickItem(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size()) && callback != nullptr) {
        callback->OnClickItem(items_[static_cast<std::size_t>(index)]->getTag());
    }
}

void SlidingMenuGrid::onEnter() {
    qz::Layer::onEnter();
    keys_->attach();
}

void SlidingMenuGrid::onExit() {
    keys_->detach();
    qz::Layer::onExit();
}

qz::LayerColor* SlidingMenuGrid::GetItemWithinTouch(qz::Touch* touch) const {
    return touch != nullptr ? GetItemAt(touch->getLocation()) : nullptr;
}

void SlidingMenuGrid::setPageLabel(int page1, qz::Label* label) {
    if (label == nullptr) {
        return;
    }
    // With 2 pages, 5 becomes 2 and 0 becomes 1. The inner max keeps the upper bound at 1 for an
    // empty grid, since std::clamp must not be given crossed bounds.
    const int page = std::clamp(page1, 1, std::max(pageCount, 1));
    const qz::Size win = getContentSize();
    const qz::Size size = label->getContentSize();
    label->setPosition(origin.x + static_cast<float>(page - 1) * win.width + size.width / 2,
                       win.height - origin.y - static_cast<float>(rows) * pitch.y - size.height / 2);
    addChild(label, kPageLabelZ);
}

qz::Touch* SlidingMenuGrid::followed(const std::vector<qz::Touch*>& touches) const {
    for (qz::Touch* touch : touches) {
        if (touch != nullptr && touch->getID() == touchId_) {
            return touch;
        }
    }
    return nullptr;
}

// Drags are measured in the parent's space because the layer itself moves under the finger; in its
// own space each move would alter the next reading.
qz::Vec2 SlidingMenuGrid::touchInParent(const qz::Touch* touch) const {
    const qz::Node* parent = getParent();
    return parent != nullptr ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

void SlidingMenuGrid::releaseSelected() {
    if (selectedItem != nullptr) {
        selectedItem->setOpacity(255);
        selectedItem = nullptr;
    }
}

void SlidingMenuGrid::onTouchesBegan(const std::vector<qz::Touch*>& touches, qz::Event* event) {
    // A second finger while one is down is not followed.
    if (touchActive || touches.empty() || touches.front() == nullptr) {
        return;
    }
    qz::Touch* touch = touches.front();
    keys_->cancelPending();
    touchId_ = touch->getID();
    touchStart = touchInParent(touch);
    touchNow = touchStart;
    moveDelta = 0;
    if (!moving) {
        selectedItem = GetItemWithinTouch(touch);
        if (selectedItem != nullptr) {
            selectedItem->setOpacity(kHighlightOpacity);
        }
    }
    touchActive = true;
}

void SlidingMenuGrid::onTouchesMoved(const std::vector<qz::Touch*>& touches, qz::Event* event) {
    qz::Touch* touch = touchActive ? followed(touches) : nullptr;
    if (touch == nullptr) {
        return;
    }
    // selectedItem is null once a drag has begun, so a drag may leave the tiles freely. A touch
    // that began between tiles has none either and can still become a drag.
    if (GetItemWithinTouch(touch) == nullptr && selectedItem != nullptr) {
        // Slid off the tiles before dragging: no tap, and no drag either
        // until the finger comes down again.
        releaseSelected();
        touchActive = false;
        return;
    }
    touchNow = touchInParent(touch);
    moveDelta = vertical ? touchNow.y - touchStart.y : touchNow.x - touchStart.x;
    // moving stays set once the slop has been passed, so a finger that returns close to its start
    // still ends as a drag and not as a tap.
    if (std::fabs(moveDelta) <= kDragSlop) {
        return;
    }
    if (!moving) {
        stopAllActions();  // a page turn still running gives way to the finger
    }
    // Placed from the page's resting position plus the whole travel, not step by step: on page
    // index 1 with width 800, a finger 100 to the left gives x -900.
    setPosition(GetPositionOfCurrentPageWithOffset(moveDelta));
    moving = true;
    releaseSelected();
}

void SlidingMenuGrid::onTouchesEnded(const std::vector<qz::Touch*>& touches, qz::Event* event) {
    if (!touchActive || followed(touches) == nullptr) {
        return;
    }
    touchActive = false;
    touchId_ = -1;
    if (moving) {
        moving = false;
        if (pageCount >= 2 && std::fabs(moveDelta) > swipeDeadZone) {
            // Horizontal: the finger moving left brings the next page;
            // vertical: moving up does.
            const bool forward = vertical ? moveDelta > 0 : moveDelta <= 0;
            // At the first or last page a swipe outwards leaves currentPage alone, and the move
            // below brings the layer back.
            if (forward && currentPage < pageCount - 1) {
                currentPage += 1;
            } else if (!forward && currentPage >= 1) {
                currentPage -= 1;
            }
        }
        moveToCurrentPage(kPageTurnSeconds);
        return;
    }
    if (selectedItem != nullptr) {
        // Kept in a local because releaseSelected clears the member. The callback comes last, when
        // the touch state is already reset, and gets the tile the finger went down on, even if it
        // ended on a neighbour within the slop.
        qz::LayerColor* tapped = selectedItem;
        releaseSelected();
        if (callback != nullptr) {
            callback->OnClickItem(tapped->getTag());
        }
    }
}

// A cancelled touch neither taps nor turns a page, however far it had travelled.
void SlidingMenuGrid::onTouchesCancelled(const std::vector<qz::Touch*>& touches, qz::Event* event) {
    if (!touchActive || followed(touches) == nullptr) {
        return;
    }
    releaseSelected();
    touchActive = false;
    touchId_ = -1;
    if (moving) {
        // A drag cut short must not leave the grid between two pages.
        moving = false;
        moveToCurrentPage(kPageTurnSeconds);
    }
}
