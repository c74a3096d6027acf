/*
 * Turns key events into focus moves and button presses on the running scene's menu items. An early
 * keyboard listener handles Tab, Enter, Space and, under a modal node, the arrows; a late one
 * takes the arrows the scene left unused, and pointer or wheel input clears everything. Focus and
 * press are separate states: a default item can be pressed without being focused. While either is
 * set, a per-frame update checks that the item can still be reached, refits the ring and animates
 * it, then unschedules itself once both are gone. Items are held as plain pointers, so forget must
 * be called before one is freed.
 */
#include "engine/input/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/FocusOrder.h"
#include "engine/input/FocusRing.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Accessibility.h"

namespace qz {

namespace {

// Unit steps with y up. Keys other than the arrows give the zero vector, which isArrow relies on
// to tell them apart.
Vec2 directionOf(KeyCode key) {
    switch (key) {
        case KeyCode::Left:
            return {-1, 0};
        case KeyCode::Right:
            return {1, 0};
        case KeyCode::Up:
            return {0, 1};
        case KeyCode::Down:
            return {0, -1};
        default:
            return {};
    }
}

bool isArrow(KeyCode key) {
    return directionOf(key) != Vec2();
}

// Where the focus starts: the item its screen marked first, else the first
// in reading order.
std::size_t firstIndex(const std::vector<MenuItem*>& items) {
    const auto marked =
        std::find_if(items.begin(), items.end(), [](const MenuItem* item) { return item->isFirstFocus(); });
    // An empty list also gives 0, so callers check for items before they index with it.
    return marked != items.end() ? static_cast<std::size_t>(marked - items.begin()) : 0;
}

}  // namespace

KeyFocus* KeyFocus::getInstance() {
    // Never destroyed: menu items still alive at exit ask it to forget them.
    static KeyFocus* instance = new KeyFocus();
    return instance;
}

// The listeners and the ring are retained here because they must outlast their time off the
// dispatcher or off an item. The handlers capture `this`, which stays valid since the instance is
// never destroyed.
KeyFocus::KeyFocus() {
    early_ = EventListenerKeyboard::create();
    early_->retain();
    early_->onKeyPressed = [this](KeyCode key, Event* event) { onEarlyPressed(key, event); };
    early_->onKeyReleased = [this](KeyCode key, Event* event) { onEarlyReleased(key, event); };
    late_ = EventListenerKeyboard::create();
    late_->retain();
    late_->onKeyPressed = [this](KeyCode key, Event* event) { onLatePressed(key, event); };
    pointer_ = EventListenerTouchOneByOne::create();
    pointer_->retain();
    // Only watches: a pointer in use hides the focus; the touch goes on.
    pointer_->onTouchBegan = [this](Touch*, Event*) {
        clear();
        return false;
    };
    wheel_ = EventListenerMouse::create();
    wheel_->retain();
    wheel_->onMouseScroll = [this](float, Event*) { clear(); };
    ring_ = FocusRing::create();
    ring_->retain();
}

void KeyFocus::install() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Each listener is checked by itself, so repeated calls add no duplicates and a partial loss
    // is repaired.
    if (!early_->isRegistered()) {
        dispatcher->addEventListenerWithFixedPriority(early_, kEarlyPriority);
    }
    if (!late_->isRegistered()) {
        dispatcher->addEventListenerWithFixedPriority(late_, kLatePriority);
    }
    if (!pointer_->isRegistered()) {
        dispatcher->addEventListenerWithFixedPriority(pointer_, kPointerPriority);
    }
    if (!wheel_->isRegistered()) {
        dispatcher->addEventListenerWithFixedPriority(wheel_, kPointerPriority);
    }
}

void KeyFocus::addModal(Node* node) {
    // A node is listed and retained once however often it is added, so a single removeModal undoes
    // it.
    if (node != nullptr && std::find(modals_.begin(), modals_.end(), node) == modals_.end()) {
        // Held, so that a modal node nobody took out again is never followed
        // once freed; off stage it is passed over.
        node->retain();
        modals_.push_back(node);
    }
}

void KeyFocus::removeModal(Node* node) {
    const auto at = std::find(modals_.begin(), modals_.end(), node);
    if (at != modals_.end()) {
        modals_.erase(at);
        node->release();
    }
}

Node* KeyFocus::topModal() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    std::vector<Node*> live;
    for (Node* modal : modals_) {
        // A modal node can be running in a tree other than the running scene's; it must not
        // capture the keys then.
        if (modal->isRunning() && modal->getRoot() == scene) {
            live.push_back(modal);
        }
    }
    if (live.size() > 1) {
        unsigned counter = 0;
        // Event orders are numbered afresh before they are compared, as nodes may have been added
        // or reordered since. With a single candidate there is nothing to rank and the walk over
        // the scene is spared.
        scene->assignEventOrder(counter);
        std::stable_sort(live.begin(), live.end(), [](const Node* a, const Node* b) {
            return a->getEventOrder() < b->getEventOrder();
        });
    }
    return live.empty() ? nullptr : live.back();
}

std::vector<MenuItem*> KeyFocus::reachableItems() const {
    Node* root = topModal();
    if (root == nullptr) {
        root = Director::getInstance()->getRunningScene();
    }
    std::vector<MenuItem*> items;
    if (root == nullptr) {
        return items;
    }
    // focusableItems checks visibility from `root` downwards only, so a modal node under a hidden
    // ancestor has to be caught here.
    for (const Node* n = root->getParent(); n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return items;
        }
    }
    return focusableItems(root);
}

// Answers for one item without building the whole list. The item and its menu are tested first;
// then the walk to the top checks that no ancestor is hidden and that the tree is the running
// scene's.
bool KeyFocus::isReachable(const MenuItem* item) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (item == nullptr || scene == nullptr || !item->isRunning() || !itemTakesFocus(item) ||
        !menuTakesFocus(item->getParent()) || !insideWindow(focusCentre(item))) {
        return false;
    }
    const Node* top = nullptr;
    for (const Node* n = item; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
        top = n;
    }
    if (top != scene) {
        return false;
    }
    const Node* modal = topModal();
    return modal == nullptr || isAncestor(modal, item);
}

bool KeyFocus::focus(MenuItem* item) {
    // A refused item leaves the present focus as it was. Null skips the test, so clearing the
    // focus always works.
    if (item != nullptr && !isReachable(item)) {
        return false;
    }
    if (item == focused_) {
        return true;
    }
    // The ring can have one parent at a time, so it leaves the old item before it joins the new
    // one. It survives in between because the constructor retained it.
    if (ring_->getParent() != nullptr) {
        ring_->removeFromParentAndCleanup(false);
    }
    focused_ = item;
    if (item == nullptr) {
        return true;
    }
    // Reads focused_, so it comes after the assignment above.
    fitRing();
    pulseTime_ = 0.0f;
    ring_->setBrightness(1.0f);
    item->addChild(ring_, kRingZ);
    keepWatching();
    return true;
}

void KeyFocus::fitRing() {
    // Again every frame: a popup's buttons grow in from nothing, and the
    // ring keeps its thickness on screen while they do. A button at the
    // window's edge keeps its ring on screen.
    const AffineTransform w = focused_->getNodeToWorldTransform();
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 low = focused_->convertToNodeSpace({0, 0});
    const Vec2 high = focused_->convertToNodeSpace({win.width, win.height});
    // The lengths of the transformed axes give the scale without the rotation. A mirrored item
    // swaps the window's corners in its own space, hence the minimum and the absolute differences.
    ring_->fit(focused_->getContentSize(), std::hypot(w.a, w.b), std::hypot(w.c, w.d),
               Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                    std::fabs(high.y - low.y)));
}

void KeyFocus::clear() {
    if (pressed_ != nullptr) {
        MenuItem* item = pressed_;
        // Cleared before unselected() runs, so that anything it sets off finds no press in
        // progress. The press is given up without activating the item.
        pressed_ = nullptr;
        if (item->isSelected()) {
            item->unselected();
        }
    }
    // With no key remembered, the later release of the held key is ignored by onEarlyReleased and
    // goes on to other listeners.
    pressedKey_ = KeyCode::Unknown;
    focus(nullptr);
}

// Only drops pointers and takes the ring back. It does not call unselected(), since the item is
// already being destroyed.
void KeyFocus::forget(MenuItem* item) {
    if (item == pressed_) {
        pressed_ = nullptr;
    }
    if (item == focused_) {
        // The item's destructor frees its children next; the ring is ours.
        focused_ = nullptr;
        if (ring_->getParent() == item) {
            ring_->removeFromParentAndCleanup(false);
        }
    }
}

void KeyFocus::keepWatching() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->isUpdateScheduled(this)) {
        scheduler->scheduleUpdate(this, 0, [this](float dt) { update(dt); });
    }
}

void KeyFocus::update(float dt) {
    // Comes first, because fitRing below measures focused_ and the check for stopping depends on
    // what is left.
    dropUnreachable();
    if (focused_ == nullptr && pressed_ == nullptr) {
        Director::getInstance()->getScheduler()->unscheduleUpdate(this);
        return;
    }
    if (focused_ != nullptr) {
        fitRing();
    }
    // With reduced motion the ring stands at full brightness: no pulse, and
    // a still screen stays still.
    if (Accessibility::getInstance()->reducedMotion()) {
        ring_->setBrightness(1.0f);
        return;
    }
    pulseTime_ = std::fmod(pulseTime_ + dt, kPulseSeconds);
    // The cosine starts at its peak, matching the full brightness focus() sets. At 0 s the wave is
    // 1 and the brightness 1; at 0.3 s they are 0.5 and 0.8; at 0.6 s, 0 and 0.6.
    const float wave = 0.5f + 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * pulseTime_ / kPulseSeconds);
    ring_->setBrightness(kPulseLow + (1.0f - kPulseLow) * wave);
}

// Unlike clear, this keeps pressedKey_: the release of that key still reaches releasePress, which
// swallows it and finds no item to run.
void KeyFocus::dropUnreachable() {
    if (pressed_ != nullptr && !isReachable(pressed_)) {
        MenuItem* item = pressed_;
        pressed_ = nullptr;
        if (item->isSelected()) {
            item->unselected();
        }
    }
    if (focused_ != nullptr && !isReachable(focused_)) {
        focus(nullptr);
    }
}

void KeyFocus::onEarlyPressed(KeyCode key, Event* event) {
    // Noted before the check for a stopped event, so a key that another listener used counts as
    // well.
    if (key != KeyCode::Back && key != KeyCode::Unknown) {
        keyboardUsed_ = true;
    }
    if (event->isStopped()) {
        return;
    }
    // The state may have gone stale since the last frame; the key must act on what is reachable
    // now.
    dropUnreachable();
    switch (key) {
        case KeyCode::Tab:
            step(1, event);
            break;
        case KeyCode::BackTab:
            step(-1, event);
            break;
        case KeyCode::Enter:
        case KeyCode::Space:
            press(key, event);
            break;
        default:
            // Under a popup nothing may hear the arrows: they are the focus's.
            if (isArrow(key) && topModal() != nullptr) {
                event->stopPropagation();
                moveToward(key, event);
            }
            break;
    }
}

void KeyFocus::onLatePressed(KeyCode key, Event* event) {
    // With a modal node on top the early listener has dealt with the arrow already; a stopped
    // event was used by the scene.
    if (event->isStopped() || !isArrow(key) || topModal() != nullptr) {
        return;
    }
    dropUnreachable();
    moveToward(key, event);
}

void KeyFocus::onEarlyReleased(KeyCode key, Event* event) {
    // While Enter holds the press, letting go of Space does nothing. The test for Unknown matters
    // when no press is held, as pressedKey_ is Unknown then and would match.
    if (key != pressedKey_ || key == KeyCode::Unknown) {
        return;
    }
    releasePress(key, event);
}

void KeyFocus::step(int by, Event* event) {
    const std::vector<MenuItem*> items = reachableItems();
    // With nowhere to go the event is not stopped, so other listeners can still use the key.
    if (items.empty()) {
        return;
    }
    event->stopPropagation();
    const auto at = std::find(items.begin(), items.end(), focused_);
    const auto n = static_cast<std::ptrdiff_t>(items.size());
    std::ptrdiff_t next = 0;
    if (at == items.end()) {
        next = by > 0 ? static_cast<std::ptrdiff_t>(firstIndex(items)) : n - 1;
    } else {
        // Adding n keeps the remainder from going negative: with 5 items, a step of -1 from index
        // 0 gives (0 - 1 + 5) % 5 = 4, the last.
        next = ((at - items.begin()) + by % n + n) % n;
    }
    focus(items[static_cast<std::size_t>(next)]);
}

void KeyFocus::moveToward(KeyCode key, Event* event) {
    const std::vector<MenuItem*> items = reachableItems();
    if (items.empty()) {
        return;
    }
    // Stopped even if no item lies in that direction: the focus then stays put and the arrow is
    // still used up.
    event->stopPropagation();
    if (focused_ == nullptr) {
        focus(items[firstIndex(items)]);
        return;
    }
    if (MenuItem* next = nearestToward(items, focused_, directionOf(key))) {
        focus(next);
    }
}

void KeyFocus::press(KeyCode key, Event* event) {
    if (pressed_ != nullptr) {
        // Enter and Space together, or a repeat: one press at a time.
        event->stopPropagation();
        return;
    }
    MenuItem* target = focused_;
    if (target == nullptr) {
        // The first default item in reading order wins. Searching only reachable items keeps a
        // default button under a popup from being pressed.
        for (MenuItem* item : reachableItems()) {
            if (item->isKeyDefault()) {
                target = item;
                break;
            }
        }
    }
    if (target == nullptr) {
        return;
    }
    event->stopPropagation();
    pressed_ = target;
    pressedKey_ = key;
    target->selected();
    // Needed for a default item pressed without focus: the update then drops the press should the
    // item fall out of reach while the key is down.
    keepWatching();
}

void KeyFocus::releasePress(KeyCode key, Event* event) {
    event->stopPropagation();
    MenuItem* item = pressed_;
    // The press is forgotten before the item's code runs, so a callback that clears the focus or
    // starts another press meets a clean state.
    pressed_ = nullptr;
    pressedKey_ = KeyCode::Unknown;
    // As Menu does for a lifted finger: an item that has let go of itself
    // meanwhile (a long press that fired) has run already.
    if (item == nullptr || !item->isSelected()) {
        return;
    }
    // Held because the callback may remove the item from its menu, which could otherwise free it
    // in the middle of the call.
    item->retain();
    item->unselected();
    // Checked again at the release: an item disabled, hidden or covered by a popup since the key
    // went down loses its pressed look but does not run.
    if (isReachable(item)) {
        item->activate();
    }
    item->release();
}

}  // namespace qz
