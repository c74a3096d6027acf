/*
 * Gives a node optional touch and keyboard input, and adds a variant that fills itself with a
 * colour. Enabling input creates a listener whose callbacks forward to the layer's virtual
 * handlers, and registers it with the dispatcher at the layer's place in the scene graph. The
 * layer holds its own reference to each listener, and a non-null pointer is what marks that input
 * as enabled. Touch mode and swallowing are stored separately, so they can be set before touches
 * are enabled.
 */
#include "engine/nodes/Layer.h"

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/EventDispatcher.h"

namespace qz {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// The listener callbacks capture this as a raw pointer, so both listeners must leave the
// dispatcher before the layer is gone.
Layer::~Layer() {
    dropTouchListener();
    setKeyboardEnabled(false);
}

void Layer::dropTouchListener() {
    if (touchListener_ != nullptr) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
}

void Layer::registerTouchListener() {
    // Dropping the old listener first lets setTouchMode call this on an enabled layer without each
    // touch arriving twice.
    dropTouchListener();
    EventListener* listener = nullptr;
    if (touchMode_ == TouchMode::OneByOne) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow_);
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        listener = l;
    } else {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        listener = l;
    }
    // The layer's own reference, given back in dropTouchListener; it keeps the stored pointer
    // valid whatever the dispatcher does with its own.
    listener->retain();
    touchListener_ = listener;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Layer::setTouchEnabled(bool on) {
    if (on == isTouchEnabled()) {
        return;
    }
    if (on) {
        registerTouchListener();
    } else {
        dropTouchListener();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    touchMode_ = mode;
    // The two modes need different listener types, so an active listener is replaced. On a
    // disabled layer the mode is only stored.
    if (isTouchEnabled()) {
        registerTouchListener();
    }
}

void Layer::setSwallowsTouches(bool on) {
    swallow_ = on;
    if (touchListener_ != nullptr && touchMode_ == TouchMode::OneByOne) {
        // The cast holds because setTouchMode replaces the listener whenever the mode changes, so
        // touchMode_ matches its type. In the other mode the value waits for the next
        // registration.
        static_cast<EventListenerTouchOneByOne*>(touchListener_)->setSwallowTouches(on);
    }
}

void Layer::setKeyboardEnabled(bool on) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!on) {
        if (keyListener_ != nullptr) {
            dispatcher->removeEventListener(keyListener_);
            keyListener_->release();
            keyListener_ = nullptr;
        }
        return;
    }
    // A second enable keeps the present listener; another would deliver each key twice.
    if (keyListener_ != nullptr) {
        return;
    }
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    l->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    l->retain();
    keyListener_ = l;
    dispatcher->addEventListenerWithSceneGraphPriority(l, this);
}

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    // Negative sizes ask for the default size, which is the window's.
    return createAutoreleased<LayerColor>(color, -1.0f, -1.0f);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    return init(Color4B(0, 0, 0, 0), -1, -1);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    Layer::init();
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Both sizes must be given: 200 by -1 keeps the full window, while 0 counts as a real size.
    if (width >= 0 && height >= 0) {
        setContentSize({width, height});
    }
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    const Size& s = getContentSize();
    // Covers the same rectangle as localDrawBounds, so the two must change together.
    renderer.drawSolidQuad(world, Rect(0, 0, s.width, s.height), drawColor(opacity));
}

}  // namespace qz
