// The keyboard's way through the buttons of the running scene.
//
// Tab and shift+Tab step through the reachable menu items in reading order
// (rows from the top, left to right within a row) and wrap round; from no
// focus, Tab starts at the item marked MenuItem::setFirstFocus, if one is
// reachable. The arrows move to the nearest reachable item in their
// direction (from no focus, to where Tab starts), but only when no listener
// of the scene has used them first: on the game screen the board takes them
// to draw the line. Enter or Space presses the focused item the way a
// finger does: the pressed look on the key's press, the activation on its
// release. With nothing focused, they press the default item
// (MenuItem::setKeyDefault) of what is on top, if it has one.
//
// Reachable: an enabled, visible, focusable item with a callback, whose
// centre lies in the window, in an enabled, visible menu on stage in the
// running scene; and, while a modal node (a popup) is on stage, inside the
// topmost modal node, so that the keys never reach what lies under a popup,
// just as touches do not. While a modal node is on stage the arrows are the
// focus's before anything under it hears them.
//
// A ring (FocusRing, a child of the item) shows the focus. A touch, a click
// or the wheel takes the focus away until a key is used again. The focus
// never outlives its item: an item's destructor drops it, and an item that
// falls out of reach (its scene replaced, its popup closed, itself disabled
// or hidden) loses it at the next frame or key, whichever comes first.
#pragma once

#include <vector>

#include "engine/Types.h"
#include "engine/input/EventListener.h"

namespace qz {

class FocusRing;
class MenuItem;
class Node;

class KeyFocus {
  public:
    // Before the listeners attached to nodes, and after them (and after the
    // screens' back key at 10).
    static constexpr int kEarlyPriority = -100;
    static constexpr int kLatePriority = 100;
    static constexpr int kPointerPriority = -1000;
    static constexpr int kRingZ = 10000;
    // One breath of the ring, in seconds, and its dimmest brightness.
    static constexpr float kPulseSeconds = 1.2f;
    static constexpr float kPulseLow = 0.6f;

    // Created on first use and never destroyed.
    static KeyFocus* getInstance();

    // Puts the listeners on the director's dispatcher, again after a reset
    // took them off; every Menu calls it.
    void install();

    // A node that keeps the focus inside itself while it is on stage; held
    // (retained) until removeModal.
    void addModal(Node* node);
    void removeModal(Node* node);
    // The modal node drawn on top, on stage in the running scene, or null.
    Node* topModal() const;

    // The items Tab walks, in order.
    std::vector<MenuItem*> reachableItems() const;
    bool isReachable(const MenuItem* item) const;

    MenuItem* getFocusedItem() const { return focused_; }
    FocusRing* getRing() const { return ring_; }
    // Shows the focus on an item (null: none); an unreachable item is refused.
    bool focus(MenuItem* item);
    // Whether the player has pressed a key other than back in this run (the
    // back key is also a phone's gesture and a browser's back): screens
    // show the keyboard's help only then.
    bool keyboardUsed() const { return keyboardUsed_; }
    void setKeyboardUsed(bool used) { keyboardUsed_ = used; }
    // Hides the focus and lets go of a key press in progress.
    void clear();
    // From MenuItem's destructor.
    void forget(MenuItem* item);

    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;

  private:
    KeyFocus();
    void onEarlyPressed(KeyCode key, Event* event);
    void onEarlyReleased(KeyCode key, Event* event);
    void onLatePressed(KeyCode key, Event* event);
    void step(int by, Event* event);
    void moveToward(KeyCode key, Event* event);
    void press(KeyCode key, Event* event);
    void releasePress(KeyCode key, Event* event);
    void dropUnreachable();
    void fitRing();
    void keepWatching();
    void update(float dt);

    EventListenerKeyboard* early_ = nullptr;
    EventListenerKeyboard* late_ = nullptr;
    EventListenerTouchOneByOne* pointer_ = nullptr;
    EventListenerMouse* wheel_ = nullptr;
    std::vector<Node*> modals_;
    MenuItem* focused_ = nullptr;
    bool keyboardUsed_ = false;
    FocusRing* ring_ = nullptr;  // retained; on the focused item while shown
    // The item pressed by Enter or Space, until that key is released.
    MenuItem* pressed_ = nullptr;
    KeyCode pressedKey_ = KeyCode::Unknown;
    float pulseTime_ = 0.0f;
};

}  // namespace qz
