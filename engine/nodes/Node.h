// The node tree. A node has a position in its parent, an anchor point, a
// content size, scale, rotation (degrees, clockwise), visibility, opacity and
// colour, and owns its children: addChild retains, removal releases.
// Children draw in order of z, equal z in the order they were added; z < 0
// draws before the parent's own content.
//
// Ownership: a factory returns an autoreleased node, freed at the end of the
// frame unless a parent (addChild) or a holder (retain) keeps it. Removing a
// child releases it; keep a reference first to re-add it elsewhere.
//
// A node's actions and timers run only while it is on stage (between onEnter
// and onExit); removal with cleanup stops them for good, and a freed node
// takes its actions and timers with it.
//
// Drawing hook for subclasses: override
//     void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity)
// `world` maps the node's local coordinates (origin at the bottom left of the
// content rectangle, y up, design units) to the screen; `opacity` is the
// displayed opacity after cascading. Issue geometry through the renderer
// (Renderer::drawTexturedQuad / drawSolidQuad, see engine/drawing/Renderer.h) with corners in
// local coordinates and `world`; the renderer batches consecutive draws with
// the same texture and blend mode. draw() is called between the children of
// z < 0 and those of z >= 0, only when the node and all its ancestors are
// visible. It must not allocate when nothing changed.
//
// A class whose draw() stays inside a known rectangle of its local space
// says so through localDrawBounds(); the node's own drawing is then skipped
// when that rectangle lies wholly outside what the renderer shows. Classes
// that do not know (the default) are always drawn. Children are visited
// either way: they may stand anywhere. A subclass that draws more than its
// base (an extra outline, a trail) overrides localDrawBounds as well.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "engine/platform/Ref.h"

namespace qz {

class Action;
class Renderer;
class Scheduler;
class ActionManager;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Tree.
    virtual void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children in draw order.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // The scene this node is in, or null.
    Node* getRoot();

    // Geometry.
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // The x scale; callers that scale unevenly read getScaleX/Y.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // When set, the position places the node's (0, 0) corner rather than its
    // anchor; scale and rotation still turn about the anchor. Layers and
    // scenes work this way.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Transforms between spaces. "World" is the scene's space in design units.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point instead of the (0, 0) corner.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // The content rectangle's bounds in the parent's space.
    Rect getBoundingBox() const;
    // True when the world point lies inside the content rectangle, however
    // the node and its ancestors are scaled or rotated.
    bool hitTest(const Vec2& world) const;

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // With cascading on, the children's displayed opacity / colour is scaled
    // by this node's displayed one.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // What draws, after cascading from the ancestors.
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers; the node is the target, `key` names the timer.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Every frame.
    void schedule(std::function<void(float)> callback, const std::string& key) {
        schedule(std::move(callback), 0, key);
    }
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Life cycle. Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of the node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    void pause();
    void resume();

    // Rendering: the tree walk and the node's own drawing (see top of file).
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                       const Color3B& parentColor);
    virtual void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {}
    // Where draw() paints, in local coordinates; empty when not known.
    virtual std::optional<Rect> localDrawBounds() const { return std::nullopt; }

    // Order of the node in the last walk for input priority (higher is on top).
    unsigned getEventOrder() const { return eventOrder_; }
    void assignEventOrder(unsigned& counter);

    // The colour a subclass should draw with: displayed colour and opacity.
    Color4B drawColor(std::uint8_t opacity) const { return {displayedColor_, opacity}; }

    Node();

  protected:
    void markTransformDirty() { transformDirty_ = true; }
    Scheduler* scheduler() const;
    ActionManager* actionManager() const;

    Color3B displayedColor_;

  private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZ_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    unsigned eventOrder_ = 0;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

// The first node of type T in the tree under `node` (itself included),
// depth first in child order; null when there is none.
template <typename T>
T* findInTree(Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    for (Node* child : node->getChildren()) {
        if (T* found = findInTree<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace qz
