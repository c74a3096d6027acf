// Delivers touches and keys to listeners. Order: fixed priorities below 0
// (lowest first), then listeners attached to nodes, the node drawn on top
// first, then fixed priorities of 0 and above (lowest first); equal
// priorities in order of registration. A node's listeners hear nothing while
// the node is off stage or hidden (itself or an ancestor).
#pragma once

#include <memory>
#include <vector>

#include "engine/input/EventListener.h"

namespace qz {

class Node;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    bool hasListener(const EventListener* listener) const;

    // Off during scene transitions; touches in flight are cancelled.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Input entry points (the SDL pump and tests). Locations in design units.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void cancelAllTouches();
    // `repeat`: the key is held and the press comes again (Event::isRepeat).
    void keyPressed(KeyCode key, bool repeat = false);
    void keyReleased(KeyCode key);
    // The wheel: the first listening mouse listener in draw order takes it
    // unless it lets the event through.
    void mouseScrolled(float lines);
    std::size_t activeTouchCount() const { return touches_.size(); }

    // The tree whose draw order ranks node listeners (the running scene).
    void setSceneRoot(Node* root) { root_ = root; }

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(Phase phase, int id, const Vec2& location);
    using KeyHandler = std::function<void(KeyCode, Event*)>;
    void dispatchKey(KeyCode key, KeyHandler EventListenerKeyboard::*handler, bool repeat);
    std::vector<EventListener*> ordered(EventListener::Type type);
    bool listening(const EventListener* l) const;
    void addListener(EventListener* listener);
    std::shared_ptr<Touch> findTouch(int id);

    std::vector<EventListener*> listeners_;
    // Shared: a handler may end the touch (cancelling all) while it is held.
    std::vector<std::shared_ptr<Touch>> touches_;
    Node* root_ = nullptr;
    unsigned nextSerial_ = 0;
    bool enabled_ = true;
};

}  // namespace qz
