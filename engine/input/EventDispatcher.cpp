/*
 * Delivers touches, keys and mouse scrolling to registered listeners in priority order. Every
 * dispatch asks ordered() for a sorted, retained snapshot of the active listeners, tests each
 * again just before calling it, since earlier handlers may have changed the stage, and releases
 * the snapshot at the end. Touches also carry state between calls: touches_ holds those in
 * progress, and each one-by-one listener keeps the ids it claimed at the start, which decide who
 * receives the later moves and the end.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace qz {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Shared tail of both add methods, which have already ruled out null and registered listeners. The
// reference taken here is returned by removeEventListener, and the rising serial settles ties in
// ordered().
void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->serial_ = nextSerial_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr || listener->registered_) {
        return;
    }
    listener->node_ = node;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (listener == nullptr || listener->registered_) {
        return;
    }
    // A null node is what marks a listener as fixed-priority, both for sorting and in listening().
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return;
    }
    // The listener leaves the list and its fields are reset before the release, which may destroy
    // it.
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // Matches are collected first because removeEventListener erases from listeners_, which would
    // invalidate the iterators of a loop over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_) {
        if (l->node_ == node) {
            doomed.push_back(l);
        }
    }
    for (EventListener* l : doomed) {
        removeEventListener(l);
    }
}

void EventDispatcher::removeAllEventListeners() {
    const std::vector<EventListener*> all = listeners_;
    for (EventListener* l : all) {
        removeEventListener(l);
    }
    // Touches in progress are dropped without any cancel callback, as no listener is left to hear
    // it.
    touches_.clear();
}

bool EventDispatcher::hasListener(const EventListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void EventDispatcher::setEnabled(bool on) {
    // Cancelling comes before the flag changes because dispatchTouch does nothing once enabled_ is
    // false. Listeners thus hear the end of touches they had claimed.
    if (!on && enabled_) {
        cancelAllTouches();
    }
    enabled_ = on;
}

bool EventDispatcher::listening(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_) {
        return false;
    }
    const Node* node = l->node_;
    if (node == nullptr) {
        return true;
    }
    if (!node->isRunning()) {
        return false;
    }
    // One hidden ancestor silences the listener, even if its own node is visible.
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) {
    // The nodes are renumbered before each sort so that the comparison sees the current tree.
    if (root_ != nullptr) {
        unsigned counter = 0;
        root_->assignEventOrder(counter);
    }
    std::vector<EventListener*> list;
    for (EventListener* l : listeners_) {
        if (l->type_ == type && listening(l)) {
            list.push_back(l);
        }
    }
    // Negative fixed priorities come first, then node listeners, then fixed priorities from zero
    // up. Listeners with priorities 5, -1 and 0 plus one on a node run as -1, node, 0, 5.
    auto group = [](const EventListener* l) {
        if (l->node_ != nullptr) {
            return 1;
        }
        return l->fixedPriority_ < 0 ? 0 : 2;
    };
    std::stable_sort(list.begin(), list.end(), [&](const EventListener* a, const EventListener* b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) {
            return ga < gb;
        }
        // Among nodes the higher event order goes first, whereas among fixed priorities the lower
        // number does. Equal ones run in the order they were registered.
        if (ga == 1) {
            if (a->node_->getEventOrder() != b->node_->getEventOrder()) {
                return a->node_->getEventOrder() > b->node_->getEventOrder();
            }
        } else if (a->fixedPriority_ != b->fixedPriority_) {
            return a->fixedPriority_ < b->fixedPriority_;
        }
        return a->serial_ < b->serial_;
    });
    for (EventListener* l : list) {
        l->retain();  // a handler may remove listeners, its own included
    }
    return list;
}

std::shared_ptr<Touch> EventDispatcher::findTouch(int id) {
    for (auto& t : touches_) {
        if (t->getID() == id) {
            return t;
        }
    }
    return nullptr;
}

// One-by-one listeners come first, and all-at-once listeners get the touch only if nobody
// swallowed it or stopped the event. The local shared pointer keeps the touch alive throughout,
// even if a handler triggers a nested dispatch that drops it from touches_.
void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& location) {
    if (!enabled_) {
        return;
    }
    std::shared_ptr<Touch> held = findTouch(id);
    if (phase == Phase::Began) {
        if (held != nullptr) {
            // A second press without a release (lost event): end the first.
            dispatchTouch(Phase::Cancelled, id, held->getLocation());
        }
        held = std::make_shared<Touch>(id, location);
        touches_.push_back(held);
    } else {
        if (held == nullptr) {
            return;  // a move or release of a touch that never began here
        }
        held->moveTo(location);
    }
    Touch* touch = held.get();

    Event event;
    bool swallowed = false;
    std::vector<EventListener*> oneByOne = ordered(EventListener::Type::TouchOneByOne);
    for (EventListener* base : oneByOne) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        // An earlier handler may have removed, hidden or taken off stage the
        // node of a listener further down the list.
        if (swallowed || event.isStopped() || !listening(l)) {
            continue;
        }
        if (phase == Phase::Began) {
            // Returning true claims the touch; a listener without this handler, or one that
            // returns false, gets none of its later phases. Only a claiming listener can swallow,
            // which hides the touch from the rest of the list.
            if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                l->claimed_.push_back(id);
                swallowed = l->swallow_;
            }
            continue;
        }
        auto claim = std::find(l->claimed_.begin(), l->claimed_.end(), id);
        if (claim == l->claimed_.end()) {
            continue;
        }
        // An ending claim is erased before the handler runs, since the handler might alter
        // claimed_ and invalidate the iterator. A move keeps the claim for the next phase.
        if (phase != Phase::Moved) {
            l->claimed_.erase(claim);
        }
        const auto& handler = phase == Phase::Moved   ? l->onTouchMoved
                              : phase == Phase::Ended ? l->onTouchEnded
                                                      : l->onTouchCancelled;
        if (handler) {
            auto call = handler;
            call(touch, &event);
        }
        swallowed = l->swallow_;
    }
    // Claims of listeners that were hidden or left the stage mid-touch.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // This walks listeners_ rather than the snapshot, which leaves out hidden listeners. A
        // stale claim would otherwise match a later touch that reuses the id.
        for (EventListener* base : listeners_) {
            if (base->type_ == EventListener::Type::TouchOneByOne) {
                std::erase(static_cast<EventListenerTouchOneByOne*>(base)->claimed_, id);
            }
        }
    }
    for (EventListener* l : oneByOne) {
        l->release();
    }

    if (!swallowed && !event.isStopped()) {
        // Ordered afresh, because the one-by-one handlers may have added, removed or hidden
        // listeners. Despite the plural handler names, the list passed on holds just this touch.
        std::vector<EventListener*> allAtOnce = ordered(EventListener::Type::TouchAllAtOnce);
        const std::vector<Touch*> touches{touch};
        for (EventListener* base : allAtOnce) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (event.isStopped() || !listening(l)) {
                continue;
            }
            const auto& handler = phase == Phase::Began   ? l->onTouchesBegan
                                  : phase == Phase::Moved ? l->onTouchesMoved
                                  : phase == Phase::Ended ? l->onTouchesEnded
                                                          : l->onTouchesCancelled;
            if (handler) {
                auto call = handler;
                call(touches, &event);
            }
        }
        for (EventListener* l : allAtOnce) {
            l->release();
        }
    }

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // The comparison is by object, not id, so a new touch that a handler began under the same
        // id stays.
        std::erase(touches_, held);
    }
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    dispatchTouch(Phase::Began, id, location);
}
void EventDispatcher::touchMoved(int id, const Vec2& location) {
    dispatchTouch(Phase::Moved, id, location);
}
void EventDispatcher::touchEnded(int id, const Vec2& location) {
    dispatchTouch(Phase::Ended, id, location);
}
void EventDispatcher::touchCancelled(int id, const Vec2& location) {
    dispatchTouch(Phase::Cancelled, id, location);
}

void EventDispatcher::cancelAllTouches() {
    // Ids and positions are copied first because each cancel removes its touch from touches_.
    std::vector<std::pair<int, Vec2>> live;
    for (auto& t : touches_) {
        live.emplace_back(t->getID(), t->getLocation());
    }
    for (auto& [id, location] : live) {
        dispatchTouch(Phase::Cancelled, id, location);
    }
}

void EventDispatcher::keyPressed(KeyCode key, bool repeat) {
    // The member pointer selects which handler dispatchKey calls, so presses and releases share
    // one loop.
    dispatchKey(key, &EventListenerKeyboard::onKeyPressed, repeat);
}

void EventDispatcher::keyReleased(KeyCode key) {
    dispatchKey(key, &EventListenerKeyboard::onKeyReleased, false);
}

void EventDispatcher::mouseScrolled(float lines) {
    if (!enabled_) {
        return;
    }
    Event event;
    std::vector<EventListener*> list = ordered(EventListener::Type::Mouse);
    for (EventListener* base : list) {
        auto* l = static_cast<EventListenerMouse*>(base);
        if (!event.isStopped() && listening(l) && l->onMouseScroll) {
            // Calling a copy lets the handler replace itself while it runs.
            auto call = l->onMouseScroll;
            call(lines, &event);
        }
    }
    for (EventListener* l : list) {
        l->release();
    }
}

void EventDispatcher::dispatchKey(KeyCode key, KeyHandler EventListenerKeyboard::*handler, bool repeat) {
    if (!enabled_) {
        return;
    }
    Event event(repeat);
    std::vector<EventListener*> list = ordered(EventListener::Type::Keyboard);
    for (EventListener* base : list) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!event.isStopped() && listening(l) && l->*handler) {
            // A copy: the handler may replace or drop itself while it runs.
            auto call = l->*handler;
            call(key, &event);
        }
        // Releasing Back gives each listener a second callback right after its onKeyReleased. The
        // conditions are tested again because that first handler may have stopped the event or
        // removed the listener.
        const bool backRelease = key == KeyCode::Back && handler == &EventListenerKeyboard::onKeyReleased;
        if (backRelease && !event.isStopped() && listening(l) && l->onBackReleased) {
            auto call = l->onBackReleased;
            call(&event);
        }
    }
    // Gives back the references taken by ordered(); a listener removed by a handler may be
    // destroyed here.
    for (EventListener* l : list) {
        l->release();
    }
}

}  // namespace qz
