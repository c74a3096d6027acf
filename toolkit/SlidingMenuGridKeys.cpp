/*
 * Lays a menu of tile-sized items over a SlidingMenuGrid so that the key focus has something to
 * stand on. rebuild() makes the handles in tile order, so one index names a handle, its tile and,
 * divided by the tiles a page, its page. A key that leads off the page makes onKeyPressed() store
 * the target in pending_ and start the turn. settled() later moves the focus there, unless
 * cancelPending(), detach() or rebuild() dropped the target first.
 */
#include "toolkit/SlidingMenuGridKeys.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/FocusRing.h"
#include "engine/input/KeyFocus.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "toolkit/SlidingMenuGrid.h"

namespace {

// A handle dims its tile while Enter or Space holds it, as a finger does.
// While it has the focus it also lights its tile a little and clears a
// dark margin round it, under the ring: the tiles stand a few units apart
// and their borders may share the ring's colour, which would hide it.
class TileHandle : public qz::MenuItem {
  public:
    // As wide as the ring's gap, line and glow together, so the dark margin backs the whole ring.
    static constexpr float kMargin = qz::FocusRing::kGap + qz::FocusRing::kLine + qz::FocusRing::kGlow;
    static inline constexpr qz::Color4B kMarginColor{0, 0, 0, 230};
    static inline constexpr qz::Color4B kWashColor{255, 255, 255, 40};

    static TileHandle* create(qz::LayerColor* tile, Callback callback) {
        auto* handle = qz::createAutoreleased<TileHandle>(std::move(callback));
        if (handle != nullptr) {
            // A plain pointer that selected() and unselected() use unchecked: the tile must not be
            // null and must outlive its handle.
            handle->tile_ = tile;
        }
        return handle;
    }
    void selected() override {
        qz::MenuItem::selected();
        tile_->setOpacity(SlidingMenuGrid::kHighlightOpacity);
    }
    // Goes back to full opacity, not to a remembered one, so a tile that is meant to be
    // translucent would lose its own value here.
    void unselected() override {
        qz::MenuItem::unselected();
        tile_->setOpacity(255);
    }
    // Paints only for the handle in focus. The alphas are scaled by the inherited opacity, so a
    // fading grid fades them too: at opacity 128 the margin's 230 becomes 115 and the wash's 40
    // becomes 20.
    void draw(qz::Renderer& renderer, const qz::AffineTransform& world, std::uint8_t opacity) override {
        if (qz::KeyFocus::getInstance()->getFocusedItem() != this) {
            return;
        }
        const qz::Size s = getContentSize();
        const qz::Color4B c(kMarginColor.r, kMarginColor.g, kMarginColor.b,
                            static_cast<std::uint8_t>(kMarginColor.a * opacity / 255));
        const qz::Color4B wash(kWashColor.r, kWashColor.g, kWashColor.b,
                               static_cast<std::uint8_t>(kWashColor.a * opacity / 255));
        renderer.drawSolidQuad(world, qz::Rect(0, 0, s.width, s.height), wash);
        // The bottom and top strips take the corners and the side strips only the tile's height,
        // since translucent strips that overlapped would show darker corners.
        const float m = kMargin;
        renderer.drawSolidQuad(world, qz::Rect(-m, -m, s.width + 2 * m, m), c);        // bottom
        renderer.drawSolidQuad(world, qz::Rect(-m, s.height, s.width + 2 * m, m), c);  // top
        renderer.drawSolidQuad(world, qz::Rect(-m, 0, m, s.height), c);                // left
        renderer.drawSolidQuad(world, qz::Rect(s.width, 0, m, s.height), c);           // right
    }
    // draw() paints outside the content size, so the bounds grow by the margin on every side.
    std::optional<qz::Rect> localDrawBounds() const override {
        const qz::Size s = getContentSize();
        return qz::Rect(-kMargin, -kMargin, s.width + 2 * kMargin, s.height + 2 * kMargin);
    }

  private:
    qz::LayerColor* tile_ = nullptr;  // a sibling's child in the same grid
};

}  // namespace

SlidingMenuGridKeys::SlidingMenuGridKeys(SlidingMenuGrid& grid) : grid_(grid) {
    menu_ = qz::Menu::create();
    // The grid tells taps from swipes itself; the handles are for keys only.
    menu_->setTouchEnabled(false);
    menu_->setPosition(0, 0);
    grid_.addChild(menu_, kZ);
    listener_ = qz::EventListenerKeyboard::create();
    // Held for this object's whole life, so the listener outlasts its removal in detach() and
    // attach() can register it again.
    listener_->retain();
    listener_->onKeyPressed = [this](qz::KeyCode key, qz::Event* event) { onKeyPressed(key, event); };
}

SlidingMenuGridKeys::~SlidingMenuGridKeys() {
    // The listener's callback captures this object, so it has to leave the dispatcher before the
    // object goes.
    detach();
    listener_->release();
}

void SlidingMenuGridKeys::attach() {
    if (!listener_->isRegistered()) {
        // Ahead of the focus itself, which would take Tab first.
        qz::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener_, qz::KeyFocus::kEarlyPriority - 1);
    }
}

void SlidingMenuGridKeys::detach() {
    // A target left over from a turn that was cut short must not take the focus once the grid is
    // back on stage.
    pending_ = -1;
    if (listener_->isRegistered()) {
        qz::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    }
}

qz::MenuItem* SlidingMenuGridKeys::handle(int index) const {
    return index >= 0 && index < static_cast<int>(handles_.size()) ? handles_[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

// Gives -1 both when nothing has the focus and when an item outside this grid has it.
int SlidingMenuGridKeys::focusedIndex() const {
    const qz::MenuItem* focused = qz::KeyFocus::getInstance()->getFocusedItem();
    const auto at = std::find(handles_.begin(), handles_.end(), focused);
    return at != handles_.end() ? static_cast<int>(at - handles_.begin()) : -1;
}

// Must run again whenever the grid's tiles change or move, because size, position and index are
// copied once. handles_ holds plain pointers, so it is emptied together with the menu, and a
// pending index into the old order is dropped.
void SlidingMenuGridKeys::rebuild() {
    menu_->removeAllChildren();
    handles_.clear();
    pending_ = -1;
    const std::vector<qz::LayerColor*>& tiles = grid_.getItems();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        qz::LayerColor* tile = tiles[i];
        const int index = static_cast<int>(i);
        TileHandle* item = TileHandle::create(tile, [this, index](qz::Ref*) { grid_.clickItem(index); });
        item->setAnchorPoint({0, 0});
        item->setContentSize(tile->getContentSize());
        // The tiles stand in the grid's items node, which sits at the
        // grid's origin: the same place in the menu.
        item->setPosition(tile->getPosition());
        menu_->addChild(item);
        handles_.push_back(item);
    }
    showCurrentPage();
}

// With 4 columns and 3 rows, tile 13 belongs to page 13 / 12 = 1, counted from 0. Visibility is
// set first because the focus check below reads it.
void SlidingMenuGridKeys::showCurrentPage() {
    const int perPage = grid_.getColumns() * grid_.getRows();
    const int page = grid_.getCurrentPage();
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        handles_[i]->setVisible(static_cast<int>(i) / perPage == page);
    }
    qz::KeyFocus* focus = qz::KeyFocus::getInstance();
    if (const int at = focusedIndex(); at >= 0 && !handles_[static_cast<std::size_t>(at)]->isVisible()) {
        focus->focus(nullptr);
    }
}

void SlidingMenuGridKeys::settled() {
    if (pending_ < 0) {
        return;
    }
    qz::MenuItem* target = handle(pending_);
    // Cleared before the focus is tried, so a target is used up even when another item keeps the
    // focus.
    pending_ = -1;
    qz::KeyFocus* focus = qz::KeyFocus::getInstance();
    // A key used meanwhile elsewhere (a popup's) keeps its own focus.
    if (target != nullptr && focus->getFocusedItem() == nullptr) {
        focus->focus(target);
    }
}

void SlidingMenuGridKeys::cancelPending() {
    pending_ = -1;
}

// Takes 4 columns, 3 rows and 20 tiles paged sideways: Right on tile 7 (row 1, column 3) gives 12
// + 4 + 0 = 16, and Left on 16 gives 0 + 4 + 3 = 7 again. A result of -1 leaves the key to the
// ordinary focus walk.
int SlidingMenuGridKeys::beyondPage(qz::KeyCode key, int index) const {
    const int columns = grid_.getColumns();
    const int rows = grid_.getRows();
    const int perPage = columns * rows;
    const int count = static_cast<int>(handles_.size());
    const int page = index / perPage;
    const int within = index % perPage;
    const int column = within % columns;
    const int row = within / columns;
    const int last = std::min(count, (page + 1) * perPage) - 1;
    const bool hasNext = page + 1 < grid_.getPageCount() && (page + 1) * perPage < count;
    const bool hasPrevious = page > 0;
    // Only the last page may be short, so the pages before are whole.
    const auto onNext = [&](int r, int c) {
        // The next page may be short: Right on tile 11 asks for 12 + 8 = 20, which is held to the
        // last tile, 19.
        return std::min(count - 1, (page + 1) * perPage + r * columns + c);
    };
    const auto onPrevious = [&](int r, int c) { return (page - 1) * perPage + r * columns + c; };
    const bool vertical = grid_.IsVerticallyPaged();
    switch (key) {
        case qz::KeyCode::Tab:
            return index == last && hasNext ? (page + 1) * perPage : -1;
        case qz::KeyCode::BackTab:
            return within == 0 && hasPrevious ? page * perPage - 1 : -1;
        case qz::KeyCode::Right:
            return !vertical && hasNext && (column == columns - 1 || index == last) ? onNext(row, 0) : -1;
        case qz::KeyCode::Left:
            return !vertical && hasPrevious && column == 0 ? onPrevious(row, columns - 1) : -1;
        case qz::KeyCode::Down:
            // True only in the bottom row: with 4 columns and last at 11, tile 8 gives 12 and
            // turns the page, while tile 7 gives 11 and stays.
            return vertical && hasNext && index + columns > last ? onNext(0, column) : -1;
        case qz::KeyCode::Up:
            return vertical && hasPrevious && row == 0 ? onPrevious(rows - 1, column) : -1;
        default:
            return -1;
    }
}

void SlidingMenuGridKeys::onKeyPressed(qz::KeyCode key, qz::Event* event) {
    const bool moves = key == qz::KeyCode::Tab || key == qz::KeyCode::BackTab || key == qz::KeyCode::Left ||
                       key == qz::KeyCode::Right || key == qz::KeyCode::Up || key == qz::KeyCode::Down;
    if (event->isStopped() || !moves) {
        return;
    }
    qz::KeyFocus* focus = qz::KeyFocus::getInstance();
    // Tested before pending_, so an open modal still gets its keys while a turn runs underneath.
    if (focus->topModal() != nullptr) {
        return;
    }
    // Swallowed rather than passed on: if KeyFocus put the focus somewhere now, settled() would
    // find it taken and drop the target.
    if (pending_ >= 0) {
        event->stopPropagation();
        return;
    }
    const int index = focusedIndex();
    if (index < 0 || !focus->isReachable(handle(index))) {
        return;
    }
    const int target = beyondPage(key, index);
    if (target < 0) {
        return;
    }
    // Otherwise KeyFocus would act on the same press as well.
    event->stopPropagation();
    const int perPage = grid_.getColumns() * grid_.getRows();
    // Set before the turn starts, so it is in place however soon the grid settles. gotoPage()
    // counts from 1: target 16 is on page 16 / 12 + 1 = 2.
    pending_ = target;
    grid_.gotoPage(target / perPage + 1, SlidingMenuGrid::kPageTurnSeconds);
}
