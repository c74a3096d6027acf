// The keyboard's handles on the tiles of a SlidingMenuGrid: one invisible
// button per tile, in a menu that takes no touches and rides with the grid,
// so that the engine's keyboard focus (KeyFocus) walks the tiles of the page
// on show as it walks buttons (Tab in reading order, the arrows to the
// nearest tile) and Enter or Space taps the focused tile.
//
// Only the handles of the current page are offered: the moment the grid
// turns, the focus leaves a tile of the page going away. At the edges of a
// page the keys turn it as a swipe does and the focus follows once the page
// has settled: Tab past the page's last tile goes to the next page's first,
// shift+Tab before the first to the previous page's last; across the paging
// axis (Right past the last column, Left before the first; Down and Up when
// the pages are stacked) to the tile of the same row (column) on the page
// beside. While such a turn runs, Tab and the arrows wait for it.
#pragma once

#include <vector>

#include "engine/input/EventListener.h"

namespace qz {
class Menu;
class MenuItem;
}  // namespace qz

class SlidingMenuGrid;

class SlidingMenuGridKeys {
  public:
    static constexpr int kZ = 1000;

    // Adds its menu to the grid.
    explicit SlidingMenuGridKeys(SlidingMenuGrid& grid);
    ~SlidingMenuGridKeys();
    SlidingMenuGridKeys(const SlidingMenuGridKeys&) = delete;
    SlidingMenuGridKeys& operator=(const SlidingMenuGridKeys&) = delete;

    // One handle per tile, over the tile where it stands now.
    void rebuild();
    // Offers the handles of the grid's current page only.
    void showCurrentPage();
    // The grid came to rest on its page: a focus waiting for it lands.
    void settled();
    // A finger on the grid: a focus waiting for a turn is given up.
    void cancelPending();
    // The key listener is on the dispatcher while the grid is on stage.
    void attach();
    void detach();

    qz::MenuItem* handle(int index) const;
    // The index of the tile whose handle has the focus, or -1.
    int focusedIndex() const;

  private:
    void onKeyPressed(qz::KeyCode key, qz::Event* event);
    // The tile the key moves to on another page, or -1 when it stays on this one.
    int beyondPage(qz::KeyCode key, int index) const;

    SlidingMenuGrid& grid_;
    qz::Menu* menu_ = nullptr;  // owned by the grid
    std::vector<qz::MenuItem*> handles_;
    qz::EventListenerKeyboard* listener_ = nullptr;  // retained
    int pending_ = -1;
};
