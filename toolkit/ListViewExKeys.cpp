/*
 * Keeps one button per list row lined up with the scrolling content, so that keyboard focus can
 * walk the rows. rebuild makes the handles from the list's current rows and ends with layout,
 * which moves them and shows or hides each by the offset. follow looks for the focused item among
 * the handles and has the list scroll when the focus reaches another row. handles_ is indexed by
 * row, so changed rows need a new rebuild.
 */
#include "toolkit/ListViewExKeys.h"

#include <algorithm>

#include "engine/input/KeyFocus.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "toolkit/ListViewEx.h"

ListViewExKeys::ListViewExKeys(ListViewEx& list) : list_(list) {
    menu_ = qz::Menu::create();
    // The list itself tells taps from drags; the handles are for keys only.
    menu_->setTouchEnabled(false);
    menu_->setPosition(0, 0);
    list_.addChild(menu_, kZ);
}

float ListViewExKeys::middle(int row) const {
    return list_.getRowTop(row) + list_.getRowHeight(row) / 2;
}

qz::MenuItem* ListViewExKeys::handle(int row) const {
    return row >= 0 && row < static_cast<int>(handles_.size()) ? handles_[static_cast<std::size_t>(row)]
                                                               : nullptr;
}

void ListViewExKeys::rebuild() {
    menu_->removeAllChildren();
    handles_.clear();
    followed_ = -1;
    const float width = list_.getViewSize().width;
    for (int row = 0; row < list_.getRowCount(); ++row) {
        qz::MenuItem* item = qz::MenuItem::create([this, row](qz::Ref*) { list_.tapRow(row); });
        item->setAnchorPoint({0, 0});
        item->setContentSize({width, list_.getRowHeight(row)});
        menu_->addChild(item);
        handles_.push_back(item);
    }
    layout();
}

void ListViewExKeys::layout() {
    const float view = list_.getViewSize().height;
    const float offset = list_.getContentOffset();
    for (int row = 0; row < static_cast<int>(handles_.size()); ++row) {
        qz::MenuItem* item = handles_[static_cast<std::size_t>(row)];
        // Row tops count down from the content's top while y grows upwards: with view 400, top
        // 100, height 50 and offset 30, the handle's lower edge is at 280.
        item->setPosition(0, view - list_.getRowTop(row) - list_.getRowHeight(row) + offset);
        const float fromTop = middle(row) - offset;
        item->setVisible(fromTop >= list_.getLeadingInset() && fromTop <= view);
    }
}

void ListViewExKeys::follow() {
    const qz::MenuItem* focused = qz::KeyFocus::getInstance()->getFocusedItem();
    const auto at = std::find(handles_.begin(), handles_.end(), focused);
    if (at == handles_.end()) {
        followed_ = -1;
        return;
    }
    const int row = static_cast<int>(at - handles_.begin());
    // Acting only on a change of row lets the user scroll away while the focus stays put.
    if (row == followed_) {
        return;
    }
    followed_ = row;
    // The row whole, and the middles of the rows either side where they fit.
    const float band = list_.getViewSize().height - list_.getLeadingInset();
    float from = row > 0 ? middle(row - 1) : list_.getRowTop(row);
    float to =
        row + 1 < list_.getRowCount() ? middle(row + 1) : list_.getRowTop(row) + list_.getRowHeight(row);
    if (to - from > band) {
        from = list_.getRowTop(row);
        to = from + list_.getRowHeight(row);
    }
    // Moves no further than needed: with inset 100, view 400 and a span of 500 to 700, offsets 300
    // to 400 fit, so 0 becomes 300 and 350 stays. For a row taller than the band the max wins and
    // its bottom edge is shown.
    float offset = list_.getContentOffset();
    offset = std::min(offset, from - list_.getLeadingInset());
    offset = std::max(offset, to - list_.getViewSize().height);
    if (offset != list_.getContentOffset()) {
        list_.setContentOffset(offset, true);
    }
}
