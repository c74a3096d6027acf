/*
 * Checks the node tree: drawing order, lifetime, enter and exit, geometry, inherited appearance,
 * and the skipping of nodes outside the visible area. Lifetime tests count live CountedNode
 * objects and rest on one rule: a factory object is held by a pool until the frame ends, after
 * which only a parent or an explicit retain keeps it. That is why many tests call h.step() before
 * they remove or count anything. The drawing test at the end compares the renderer's draw calls as
 * a page of tiles is moved about.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/Texture2D.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Ref.h"
#include "engine/text/Label.h"
#include "tests/engine/harness/EngineHarness.h"

namespace qz {
namespace {

using testing::EngineHarness;

// Counts live instances so lifetime tests can see frees without touching
// freed memory.
class CountedNode : public Node {
  public:
    // Shared by every test and by the subclasses below, so each test sets it to zero before
    // creating its nodes.
    static inline int alive = 0;
    static CountedNode* create() { return createAutoreleased<CountedNode>(); }
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};

// Joins the tags without a separator, which reads clearly only for single-digit tags.
std::string tagOrder(const Node* parent) {
    std::string s;
    for (const Node* c : parent->getChildren()) {
        s += std::to_string(c->getTag());
    }
    return s;
}

TEST(NodeTree, ChildrenDrawByZThenArrival) {
    EngineHarness h{{32, 32}};
    Node* root = Node::create();
    // The arguments are the child, its z and its tag, with tags numbered by arrival. Sorting by z
    // gives 2 (z -1), 4 (z 0), then 1, 3, 5, which share z 1 and keep their order of arrival.
    root->addChild(Node::create(), 1, 1);
    root->addChild(Node::create(), -1, 2);
    root->addChild(Node::create(), 1, 3);
    root->addChild(Node::create(), 0, 4);
    root->addChild(Node::create(), 1, 5);
    EXPECT_EQ(tagOrder(root), "24135");
    root->getChildByTag(1)->setLocalZOrder(1);  // re-set: becomes the newest of its z
    EXPECT_EQ(tagOrder(root), "24351");
    // Tag 2 goes from the lowest z to the highest and so from first place to last; the others keep
    // their order.
    root->getChildByTag(2)->setLocalZOrder(2);
    EXPECT_EQ(tagOrder(root), "43512");
}

TEST(NodeTree, FactoryObjectIsFreedAtFrameEndUnlessAParentTakesIt) {
    EngineHarness h{{32, 32}};
    Scene* scene = Scene::create();
    h.runScene(scene);
    CountedNode::alive = 0;
    // Nothing takes this object, so the pool's reference is its only one and the end of the frame
    // frees it.
    CountedNode::create();
    CountedNode* kept = CountedNode::create();
    scene->addChild(kept);
    EXPECT_EQ(CountedNode::alive, 2);
    h.step();
    EXPECT_EQ(CountedNode::alive, 1);
    // The pool has let go, leaving the scene's reference alone. Removal therefore frees the node
    // at once, with no further frame.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->removeFromParent();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST(NodeTree, SubtreeIsFreedWithItsParent) {
    EngineHarness h{{32, 32}};
    CountedNode::alive = 0;
    {
        Node* parent = CountedNode::create();
        Node* child = CountedNode::create();
        parent->addChild(child);
        child->addChild(CountedNode::create());
    }
    // The inner block ends only the pointers, not the nodes. The frees come here: the pool drops
    // its references, the parent goes, and with it the child and the grandchild.
    h.step();
    EXPECT_EQ(CountedNode::alive, 0);
}

// On exit, leaves its parent, or clears all of its parent's children.
class ExitHook : public CountedNode {
  public:
    static ExitHook* create(bool clearSiblings) {
        auto* n = createAutoreleased<ExitHook>();
        n->clearSiblings_ = clearSiblings;
        return n;
    }
    // Runs while the parent is already taking its children off, so both branches change the child
    // list in the middle of that work. Something must hold a reference to this node until onExit
    // returns.
    void onExit() override {
        CountedNode::onExit();
        // The parent is checked because it may already be gone by the time the hook asks for it.
        if (clearSiblings_ && getParent() != nullptr) {
            getParent()->removeAllChildren();
        } else {
            removeFromParent();
        }
        setTag(7);  // touches the node after its removal
    }

  private:
    bool clearSiblings_ = false;
};

TEST(NodeTree, ChildThatRemovesItselfOrItsSiblingsOnExitIsFreedSafely) {
    EngineHarness h{{32, 32}};
    Scene* scene = Scene::create();
    h.runScene(scene);
    for (bool clearSiblings : {false, true}) {
        CountedNode::alive = 0;
        scene->addChild(CountedNode::create());
        scene->addChild(ExitHook::create(clearSiblings));
        scene->addChild(CountedNode::create());
        // Without this frame the pool would still own the nodes, and a premature free during the
        // removal could not show up.
        h.step();  // only the scene holds them now
        scene->removeAllChildren();
        EXPECT_EQ(scene->getChildrenCount(), 0u) << clearSiblings;
        // Counted without another frame, so whatever held the nodes during the removal must have
        // let go by the time it returned.
        EXPECT_EQ(CountedNode::alive, 0) << clearSiblings;
    }
}

// Leaves its parent from inside its own per-frame update.
class LeavesInUpdate : public CountedNode {
  public:
    static LeavesInUpdate* create() { return createAutoreleased<LeavesInUpdate>(); }
    // Takes the node out while the engine is calling its update; with the scene as sole owner,
    // this drops the last reference the test knows of.
    void update(float) override { removeFromParent(); }
};

TEST(NodeTree, NodeThatRemovesItselfInItsUpdateIsFreedAndOthersStillUpdate) {
    EngineHarness h{{32, 32}};
    Scene* scene = Scene::create();
    h.runScene(scene);
    CountedNode::alive = 0;
    Node* leaver = LeavesInUpdate::create();
    scene->addChild(leaver);
    // The update is not called on its own account: a node has to ask for it.
    leaver->scheduleUpdate();
    int later = 0;
    scene->schedule([&](float) { ++later; }, "later");  // runs after the updates
    h.step(2);
    EXPECT_EQ(CountedNode::alive, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Two frames give two calls, so the removal in the first frame did not cut short the rest of
    // that frame's work.
    EXPECT_EQ(later, 2);
}

TEST(NodeTree, RemovalWithCleanupStopsActionsAndTimers) {
    EngineHarness h{{32, 32}};
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* node = Node::create();
    // Keeps the node readable after the scene drops it; the release at the end pairs with this.
    node->retain();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    h.step(2);
    EXPECT_EQ(ticks, 2);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    // The action has already moved the node for two frames. The position is taken after the
    // removal, so any later drift means that the action is still running.
    const Vec2 at = node->getPosition();
    h.step(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node->getPosition(), at);
    node->release();
}

TEST(NodeTree, RemovalWithoutCleanupKeepsActionsForReinsertion) {
    EngineHarness h{{32, 32}};
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* node = Node::create();
    node->retain();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    // False keeps the action attached to the node, which merely stops advancing while it is
    // outside the scene.
    node->removeFromParentAndCleanup(false);
    h.step(30);  // off stage: paused
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node);
    h.step(30);
    // The action covers 60 units in a second, and 30 frames make half a second, hence 30. Had the
    // 30 frames off stage counted as well, the node would be at 60.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    node->release();
}

TEST(NodeTree, EnterAndExitReachTheWholeSubtree) {
    EngineHarness h{{32, 32}};
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Having a parent is not enough: the parent itself is not on a running scene yet. Adding the
    // parent is what sets the child running, although the child is never added to the scene
    // directly.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    h.step();
}

// The rotation is in degrees, clockwise. The nodes have no parent, so position and probe share one
// space.
struct HitCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Vec2 probe;
    bool inside;
};

TEST(NodeGeometry, HitTestFollowsScaleRotationAndAnchor) {
    EngineHarness h{{32, 32}};
    // A 100 x 50 node.
    const HitCase cases[] = {
        {"plain inside", {0, 0}, {0, 0}, 1, 1, 0, {99, 49}, true},
        {"plain outside", {0, 0}, {0, 0}, 1, 1, 0, {101, 10}, false},
        {"centred anchor", {200, 200}, {0.5f, 0.5f}, 1, 1, 0, {151, 176}, true},
        {"centred anchor outside", {200, 200}, {0.5f, 0.5f}, 1, 1, 0, {149, 200}, false},
        {"scaled x2", {0, 0}, {0, 0}, 2, 2, 0, {190, 90}, true},
        {"scaled x2 outside", {0, 0}, {0, 0}, 2, 2, 0, {190, 110}, false},
        {"scaled unevenly", {0, 0}, {0, 0}, 0.5f, 3, 0, {40, 140}, true},
        {"scaled unevenly outside", {0, 0}, {0, 0}, 0.5f, 3, 0, {60, 10}, false},
        // Clockwise 90 degrees about the centre (200, 200): the node now spans
        // x 175..225 and y 150..250.
        {"rotated tall", {200, 200}, {0.5f, 0.5f}, 1, 1, 90, {210, 245}, true},
        {"rotated no longer wide", {200, 200}, {0.5f, 0.5f}, 1, 1, 90, {245, 205}, false},
        {"scale 0 hits nothing", {0, 0}, {0, 0}, 0, 0, 0, {0, 0}, false},
    };
    // The centred cases put the 100 x 50 node on x 150..250 and y 175..225, so (151, 176) is just
    // inside and (149, 200) just outside. Scaling by 0.5 and 3 gives 50 x 150, which holds (40,
    // 140) but not (60, 10). At scale 0 there is no area, and no inverse to bring the probe back
    // with.
    for (const HitCase& c : cases) {
        Node* n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        EXPECT_EQ(n->hitTest(c.probe), c.inside) << c.name;
    }
}

TEST(NodeGeometry, RotationIsClockwiseAndConversionsRoundTrip) {
    EngineHarness h{{32, 32}};
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // Parent's +x points down after a clockwise quarter turn.
    const Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 100.0f, 1e-3f);
    EXPECT_NEAR(world.y, 80.0f, 1e-3f);
    // Feeding the result back in tests the inverse against the forward conversion; the tolerance
    // allows for float rounding in the turn.
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
}

TEST(NodeGeometry, IgnoredAnchorPlacesTheCornerButTurnsAboutTheAnchor) {
    EngineHarness h{{32, 32}};
    Node* n = Node::create();
    n->setContentSize({100, 100});
    n->setAnchorPoint({0.5f, 0.5f});
    // The position now sets the lower left corner, so the box is 10..110 both ways. The anchor is
    // its centre, (60, 60), and scaling by half about that point leaves 35..85, a box of 50 at
    // (35, 35).
    n->setIgnoreAnchorPointForPosition(true);
    n->setPosition(10, 10);
    EXPECT_EQ(n->getBoundingBox(), Rect(10, 10, 100, 100));
    n->setScale(0.5f);
    EXPECT_EQ(n->getBoundingBox(), Rect(35, 35, 50, 50));
}

TEST(NodeAppearance, OpacityAndColourCascadeOnlyWhenEnabled) {
    EngineHarness h{{32, 32}};
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    // With the cascade off, the child shows its own opacity and its own untouched white, whatever
    // the parent has.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Opacities multiply as parts of 255: 128 x 128 / 255 is about 64. The child's white
    // multiplied by the parent's colour gives the parent's colour.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST(NodeAppearance, ColourTakesAnyRgbStruct) {
    // A local type with no link to Color3B, to show that three members named r, g and b are enough
    // for setColor.
    struct TableColour {
        unsigned char r, g, b;
    };
    EngineHarness h{{32, 32}};
    Node* n = Node::create();
    n->setColor(TableColour{1, 2, 3});
    EXPECT_EQ(n->getColor(), Color3B(1, 2, 3));
}

// A one-colour texture of 8 x 8 pixels.
Texture2D* plainTexture(Uint8 red) {
    // RGBA32 names a byte order in memory, red first, on machines of either endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, 0, 0, 255));
    Texture2D* t = Texture2D::createWithSurface(s);
    // The surface goes while the texture stays in use, so the texture must not depend on it after
    // createWithSurface returns.
    SDL_FreeSurface(s);
    return t;
}

// A level-select page: a grid of tiles alternating two textures and a
// caption each, so that every tile is a draw call of its own.
Node* makePage(int tiles) {
    Node* page = Node::create();
    Texture2D* textures[2] = {plainTexture(200), plainTexture(100)};
    for (int i = 0; i < tiles; ++i) {
        // Neighbouring tiles never share a texture, which keeps the renderer from joining them
        // into one draw.
        Sprite* tile = Sprite::createWithTexture(textures[i % 2]);
        tile->setScale(4.0f);
        // Five tiles to a row, on cells of 40: tile 7 is in column 2, row 1, at (100, 60). At
        // scale 4 an 8-pixel tile is 32 wide, leaving a margin of 4 on each side of its cell.
        tile->setPosition(20.0f + 40.0f * float(i % 5), 20.0f + 40.0f * float(i / 5));
        page->addChild(tile);
        Label* caption = Label::createWithSystemFont(std::to_string(i + 1), "Helvetica", 12);
        caption->setPosition(tile->getPosition());
        page->addChild(caption);
    }
    return page;
}

TEST(NodeDrawing, NodesWhollyOutsideTheDesignAreaAreNotDrawn) {
    EngineHarness h{{200, 200}};
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 80, 255)));
    Node* page = makePage(20);  // 200 x 160
    scene->addChild(page);
    h.runScene(scene);
    Renderer* r = h.director()->getRenderer();
    // Read after the scene has started with the page at its home position; the last case returns
    // there and must match this count.
    const std::size_t onScreen = r->getDrawCallCount();
    EXPECT_GE(onScreen, 41u);  // the background, and a tile and a caption each

    // At x 170 the first column spans 174..206 and still touches the 200-wide area, while the
    // second starts at 214: four tiles and four captions, plus the background. Half a turn about
    // the origin and a shift by (200, 160) map (x, y) to (200 - x, 160 - y), so the page covers
    // the same area and all of it is drawn.
    const struct {
        Vec2 pagePosition;
        float rotation;
        std::size_t drawCalls;
    } cases[] = {
        {{200, 0}, 0, 1},               // the next page, just right of the area
        {{-200, 0}, 0, 1},              // the previous one
        {{0, -160}, 0, 1},              // below
        {{0, 200}, 0, 1},               // above
        {{170, 0}, 0, 1 + 2 * 4},       // one column of four tiles still shows
        {{200, 160}, 180, 1 + 2 * 20},  // turned round the origin: back on screen
        {{0, 0}, 0, onScreen},
    };
    for (const auto& c : cases) {
        page->setPosition(c.pagePosition);
        page->setRotation(c.rotation);
        // The count belongs to the frame last drawn, so the moved page needs a frame before it is
        // read.
        h.step();
        EXPECT_EQ(r->getDrawCallCount(), c.drawCalls) << c.pagePosition.x << "," << c.pagePosition.y;
    }
}

}  // namespace
}  // namespace qz
