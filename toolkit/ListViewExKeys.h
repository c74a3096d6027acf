// The keyboard's handles on the rows of a ListViewEx: one invisible button
// per row, in a menu that takes no touches and stands over the rows, so that
// the engine's keyboard focus (KeyFocus) walks the rows as it walks buttons
// (Tab, the arrows) and Enter or Space taps a row.
//
// A handle is offered to the focus only while the middle of its row lies
// in the list's own band, below the leading inset (where a screen keeps its
// title) and inside the view. The focused row is scrolled into that band
// together with the middles of its neighbours, so the next Tab or arrow
// finds the row after it. Past the last row Tab goes round to what is first
// on screen (the rows out of view are not offered); Up walks back to the top.
#pragma once

#include <vector>

namespace qz {
class Menu;
class MenuItem;
}  // namespace qz

class ListViewEx;

class ListViewExKeys {
  public:
    static constexpr int kZ = 1000;

    // Adds its menu to the list.
    explicit ListViewExKeys(ListViewEx& list);

    // One handle per row of the list as it stands now.
    void rebuild();
    // Places the handles over their rows after the content moved.
    void layout();
    // Each frame: scrolls the row that has just taken the focus into view.
    void follow();

    qz::MenuItem* handle(int row) const;

  private:
    float middle(int row) const;

    ListViewEx& list_;
    qz::Menu* menu_ = nullptr;  // owned by the list
    std::vector<qz::MenuItem*> handles_;
    int followed_ = -1;
};
