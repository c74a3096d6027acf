// Input events and the listeners that receive them. Touch locations are in
// design units of the scene (y up); the mouse's left button is touch 0.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Types.h"
#include "engine/platform/Ref.h"

namespace qz {

class Node;

class Touch {
  public:
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previous_(location), start_(location) {}
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

class Event {
  public:
    Event() = default;
    explicit Event(bool repeat) : repeat_(repeat) {}
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // A key press sent again because the key is held (never a first press).
    bool isRepeat() const { return repeat_; }

  private:
    bool stopped_ = false;
    bool repeat_ = false;
};

// Keys the engine reports. Escape, Backspace and the device back key all
// arrive as Back; Tab with shift held arrives as BackTab.
enum class KeyCode { Unknown, Back, Enter, Space, Left, Right, Up, Down, Menu, Tab, BackTab, H, R, Y };

// The key's name in scripts and messages ("back", "shift-tab", "h"); empty
// for Unknown.
std::string_view keyCodeName(KeyCode key);
// The key of a name as keyCodeName gives it (any case); Unknown otherwise.
KeyCode keyCodeForName(std::string_view name);

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Mouse };
    Type getType() const { return type_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Null for listeners with a fixed priority.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned serial_ = 0;
};

// Receives each touch alone. A touch goes on to moved/ended/cancelled only
// for the listeners whose onTouchBegan returned true; a swallowing listener
// that claims a touch hides it from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

// Receives every touch that no swallowing one-by-one listener claimed.
class EventListenerTouchAllAtOnce : public EventListener {
  public:
    static EventListenerTouchAllAtOnce* create();
    bool init() { return true; }

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

// Keys as the engine names them. A screen's back routing belongs in
// onBackReleased, which hears only the release of a back key: a desktop
// keyboard has many keys besides it, and none of them may leave a screen.
class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    // After onKeyReleased of the same listener, for KeyCode::Back only.
    std::function<void(Event*)> onBackReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

// The mouse wheel (and a touchpad's two-finger scroll). `lines` is positive
// for a wheel turned away from the player.
class EventListenerMouse : public EventListener {
  public:
    static EventListenerMouse* create();
    bool init() { return true; }

    std::function<void(float lines, Event*)> onMouseScroll;

    EventListenerMouse() : EventListener(Type::Mouse) {}
};

}  // namespace qz
