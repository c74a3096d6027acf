#include "engine/EventListener.h"

namespace qz {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventListenerMouse* EventListenerMouse::create() {
    return createAutoreleased<EventListenerMouse>();
}

}  // namespace qz
