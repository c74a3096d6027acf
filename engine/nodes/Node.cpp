/*
 * Maintains a tree of nodes and works out from it where, in what order and with what colour and
 * opacity they draw. The child list stays sorted by z, and both the drawing walk and the input
 * numbering depend on that. Geometry setters only mark a cached matrix as stale; it is rebuilt on
 * the next read and combined with those of the ancestors for world space. The running flag, set on
 * entering and cleared on exit, decides whether an added child enters at once and whether new
 * actions and timers start paused.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/EventDispatcher.h"

namespace qz {

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    Director* director = Director::getInstance();
    // Timers and actions are registered under this pointer, and the update timer's lambda captures
    // it, so they must go before the memory does.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    for (Node* child : children_) {
        // A child someone else has retained outlives this node, so its parent link is cleared
        // rather than left pointing at freed memory.
        child->parent_ = nullptr;
        child->release();
    }
}

Scheduler* Node::scheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::actionManager() const {
    return Director::getInstance()->getActionManager();
}

// Expects children_ to be sorted by z and keeps it so. With children at z -1, 0, 0 and 2, a new
// child of z 0 goes in at index 3, just before the 2.
void Node::insertChild(Node* child, int z) {
    child->localZ_ = z;
    // After every child of the same z: equal z keeps the order of arrival.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int value, const Node* n) { return value < n->localZ_; });
    children_.insert(pos, child);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr || child == this || child->parent_ != nullptr) {
        return;  // a node has one parent; adding twice is a caller error
    }
    child->retain();
    child->parent_ = this;
    // Without a tag argument the child keeps the tag it was given earlier through setTag.
    if (tag != kInvalidTag) {
        child->tag_ = tag;
    }
    insertChild(child, localZOrder);
    // Runs last, so that the child's callbacks already find its parent and its place in the list.
    // If this node is not running, the child enters later, through this node's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit callbacks may remove the child themselves (a node that leaves
    // its parent on exit, or clears its siblings); held until this removal
    // is through so that neither they nor the code below run on freed memory.
    child->retain();
    // The child is still in the list with its parent set here, so exit callbacks can reach both.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers are kept, paused by onExit, and resume when the node
    // enters a stage again.
    if (cleanup) {
        child->cleanup();
    }
    // The callbacks above may have moved the child within the list, or
    // removed it already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        // Gives back the reference taken by addChild; the release below gives back the temporary
        // one and may free the child. If a callback has already removed the child, only the
        // temporary one is left to return.
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is read afresh on each round because exit callbacks may remove further children.
    // Taking from the back spares shifting the rest.
    while (!children_.empty()) {
        Node* child = children_.back();
        detachChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

// Looks at direct children only, and the first in draw order wins when tags repeat. Passing
// kInvalidTag matches the first child without a tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (parent_ == nullptr) {
        localZ_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    // The node leaves the list before its z changes, since the search in insertChild needs sorted
    // values. It does not exit or re-enter, and no reference changes hands. Setting the z it
    // already has still moves it behind its equals: A, B, C at z 0 become B, C, A after A sets 0.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this, z);
}

// Climbs the parent links to the top; a node without a parent returns itself.
Node* Node::getRoot() {
    Node* n = this;
    while (n->parent_ != nullptr) {
        n = n->parent_;
    }
    return n;
}

void Node::setPosition(const Vec2& p) {
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size moves the anchor in points and with it
    // the whole matrix.
    transformDirty_ = true;
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // p' = position + R(rotation) S(scale) (p - anchor), rotation clockwise
        // in a y-up space.
        const float radians = rotation_ * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        const Vec2 anchor = getAnchorPointInPoints();
        Vec2 pos = position_;
        // Adding the anchor here cancels its subtraction below when the node is neither scaled nor
        // turned: position (10, 10) with an anchor at (50, 20) points gives pos (60, 30) and a
        // translation of (10, 10), which is where the corner lands.
        if (ignoreAnchor_) {
            pos += anchor;
        }
        AffineTransform t;
        // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. At 90 degrees a and d are
        // 0, b is -1 and c is 1, so a point to the right of the anchor ends up below it, which is
        // clockwise with y up.
        t.a = cs * scaleX_;
        t.b = -sn * scaleX_;
        t.c = sn * scaleY_;
        t.d = cs * scaleY_;
        // Chosen so that the anchor lands exactly on pos. For a 100 x 40 node with anchor (0.5,
        // 0.5), scale 2 and position (200, 100), the anchor is (50, 20) and the translation (100,
        // 60); 2 * 50 + 100 is 200 again.
        t.tx = pos.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = pos.y - (t.b * anchor.x + t.d * anchor.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        // The ancestor goes on the left so that its transform applies after the child's; swapping
        // the two would misplace nodes under scaled or rotated parents. The product is not cached,
        // so each call costs one step per ancestor.
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

// For a 100 x 40 node anchored at its middle, the world point over the middle gives (50, 20) in
// node space and (0, 0) here.
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::hitTest(const Vec2& world) const {
    const AffineTransform w = getNodeToWorldTransform();
    // The determinant is the factor by which area scales; it is 0 as soon as one axis is scaled to
    // 0, and then no inverse exists. Testing in local space keeps the empty corners around a
    // rotated node from counting as hits, as they would with its bounding box.
    if (std::fabs(w.a * w.d - w.b * w.c) < 1e-12f) {
        return false;  // scaled to nothing
    }
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(w.inverse().apply(world));
}

// Multiplies upwards and stops at the first ancestor that does not cascade, which shuts out
// everything above it too. Each step rounds down: 128 under a cascading parent of 128 gives 16384
// / 255, so 64.
std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    for (const Node* p = parent_; p != nullptr && p->cascadeOpacity_; p = p->parent_) {
        value = value * p->opacity_ / 255;
    }
    return static_cast<std::uint8_t>(value);
}

// Computed from the tree as it stands now, whereas displayedColor_ holds the value from the last
// visit.
Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p != nullptr && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

Action* Node::runAction(Action* action) {
    // Off stage the action is added paused; resume, called from onEnter, sets it going.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // With no interval and no repeats, the delay alone decides when the callback runs.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::onEnter() {
    // Set before the children are walked: a child added by one of their callbacks is entered by
    // addChild itself, and as the copied list lacks it, it is not entered a second time.
    running_ = true;
    const std::vector<Node*> children = children_;
    for (Node* child : children) {
        child->onEnter();
    }
    // Comes after the children, so this node's own actions and timers start once they have
    // entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> children = children_;
    for (Node* child : children) {
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> children = children_;
    for (Node* child : children) {
        child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so that a child added by their callbacks stays off stage.
    running_ = false;
    const std::vector<Node*> children = children_;
    for (Node* child : children) {
        child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<Node*> children = children_;
    for (Node* child : children) {
        child->cleanup();
    }
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                 const Color3B& parentColor) {
    // Hides the whole subtree, and displayedColor_ keeps its value from the last visible walk.
    if (!visible_) {
        return;
    }
    const AffineTransform world = parentWorld.concat(getNodeToParentTransform());
    const auto opacity = static_cast<std::uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    displayedColor_ = {static_cast<std::uint8_t>(unsigned(color_.r) * parentColor.r / 255),
                       static_cast<std::uint8_t>(unsigned(color_.g) * parentColor.g / 255),
                       static_cast<std::uint8_t>(unsigned(color_.b) * parentColor.b / 255)};
    // Without cascading the children start from full opacity and white, as if they had no
    // ancestors: under a node of opacity 128, a child of 255 is then still drawn at 255.
    const std::uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    const Color3B childColor = cascadeColor_ ? displayedColor_ : Color3B::white();
    std::size_t i = 0;
    // As the list is sorted, the children of negative z are all at the front. The index carries on
    // after this node's own drawing, so no child is visited twice or skipped.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
        children_[i]->visit(renderer, world, childOpacity, childColor);
    }
    const std::optional<Rect> bounds = localDrawBounds();
    if (!bounds || renderer.canSee(world.applyToRect(*bounds))) {
        draw(renderer, world, opacity);
    }
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, world, childOpacity, childColor);
    }
}

// Numbers the subtree in the order visit draws it, so what is drawn later gets the higher number.
// The counter is shared through the reference: starting from 0, a node with one child at z -1 and
// one at z 0 gives the first child 1, itself 2 and the second child 3. Invisible nodes are
// numbered as well. A change to the drawing order in visit has to be made here too, or input
// priority no longer matches the screen.
void Node::assignEventOrder(unsigned& counter) {
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
        children_[i]->assignEventOrder(counter);
    }
    eventOrder_ = ++counter;
    for (; i < children_.size(); ++i) {
        children_[i]->assignEventOrder(counter);
    }
}

}  // namespace qz
