/*
 * Owns the engine's shared services and carries each frame through update, scene change and
 * drawing. Requests to push, replace or pop a scene alter stack_ at once but only note the scene
 * in next_; mainLoop makes it the running one after the scheduler's update. Stack_, next_ and
 * running_ each hold their own reference to a scene. Captures likewise wait in a queue until a
 * frame is drawn. One of the init methods must succeed before anything can be drawn, and reset
 * takes everything down so that an init can follow again.
 */
#include "engine/Director.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>

#include "engine/Scheduler.h"
#include "engine/actions/ActionManager.h"
#include "engine/drawing/Renderer.h"
#include "engine/drawing/SpriteFrameCache.h"
#include "engine/drawing/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/platform/Ref.h"
#include "engine/text/FontResolver.h"

namespace qz {

namespace {
// The action manager steps before any other per-frame update.
constexpr int kActionPriority = INT_MIN;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes freed at exit still reach their scheduler.
    static auto* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      dispatcher_(new EventDispatcher()),
      textureCache_(new TextureCache()),
      renderer_(new Renderer()) {
    scheduler_->scheduleUpdate(actionManager_, kActionPriority,
                               [this](float dt) { actionManager_->update(dt); });
}

// Null while the renderer is not ready, so callers have to check the result.
Renderer* Director::getRenderer() const {
    return renderer_->isReady() ? renderer_ : nullptr;
}

// Shared end of the three init methods, which set design_ first: the call below hands that size on
// to the renderer. The TTF_WasInit test keeps a second init after reset() from raising SDL_ttf's
// init count again.
void Director::finishInit() {
    if (TTF_WasInit() == 0) {
        TTF_Init();
    }
    ending_ = false;
    animating_ = true;
    setDesignResolutionSize(design_.width, design_.height);
}

bool Director::initWithWindow(const std::string& title, const Size& frame) {
    if (!renderer_->initWindow(title, static_cast<int>(frame.width), static_cast<int>(frame.height))) {
        return false;
    }
    // Design units start out equal to the frame's size. A different design size has to be set
    // after the init, since this line overwrites an earlier one.
    design_ = frame;
    finishInit();
    return true;
}

bool Director::initWithWindowAt(const std::string& title, const ScreenRect& place) {
    if (!renderer_->initWindow(title, place.width, place.height, place.x, place.y)) {
        return false;
    }
    design_ = {static_cast<float>(place.width), static_cast<float>(place.height)};
    finishInit();
    return true;
}

bool Director::initHeadless(const Size& frame) {
    if (!renderer_->initHeadless(static_cast<int>(frame.width), static_cast<int>(frame.height))) {
        return false;
    }
    design_ = frame;
    finishInit();
    return true;
}

bool Director::isHeadless() const {
    return renderer_->isHeadless();
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    design_ = {width, height};
    renderer_->setDesignSize(design_);
}

Size Director::getFrameSize() const {
    return renderer_->getFrameSize();
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene by itself cannot free it. This
    // reference belongs to the stack, the second one below to next_.
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    scene->retain();
    // Of several requests made before the change takes place, the last wins; the scene noted
    // earlier loses this reference and is never entered on its account.
    if (next_ != nullptr) {
        next_->release();
    }
    next_ = scene;
    sendCleanupToScene_ = true;
}

bool Director::isSceneInStack(const Scene* scene) const {
    return std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    scene->retain();
    if (next_ != nullptr) {
        next_->release();
    }
    next_ = scene;
    // The scene below stays in the stack and is to come back, so it must not be cleaned up. With A
    // on the stack, pushing B gives A onExit but no cleanup; popping B later cleans up B and
    // enters A again.
    sendCleanupToScene_ = false;
}

void Director::popScene() {
    if (stack_.empty()) {
        return;
    }
    // Gives up only the stack's reference. The popped scene, if it is running, lives on through
    // running_ until setNextScene has sent its exit calls.
    stack_.back()->release();
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    Scene* scene = stack_.back();
    scene->retain();
    if (next_ != nullptr) {
        next_->release();
    }
    next_ = scene;
    sendCleanupToScene_ = true;
}

void Director::setNextScene() {
    Scene* next = next_;
    // Emptied before any scene callback runs, so that a scene asking for another one from onExit
    // or onEnter has its request kept for the next frame. The reference next_ held passes to
    // running_ without a new retain.
    next_ = nullptr;
    auto* runningTransition = dynamic_cast<TransitionScene*>(running_);
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A transition that ends hands over its incoming scene, which entered
    // the stage when the transition began.
    const bool alreadyEntered = runningTransition != nullptr && runningTransition->getInScene() == next;
    Scene* old = running_;
    running_ = next;
    renderer_->requestFullFrame();
    // A scene giving way to a transition gets no exit calls here. When the transition itself gives
    // way, it is the old scene: it is exited, while its incoming scene is not entered a second
    // time.
    if (old != nullptr && !nextIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_) {
            old->cleanup();
        }
    }
    if (old != nullptr) {
        old->release();
    }
    dispatcher_->setSceneRoot(running_);
    if (running_ != nullptr && !alreadyEntered) {
        running_->onEnter();
        if (!nextIsTransition) {
            running_->onEnterTransitionDidFinish();
        }
    }
}

// Updating comes first, so a scene requested during the update is entered and drawn in the same
// frame. The pool is emptied last, even while not animating, so autoreleased objects last at least
// until the frame's work is done.
void Director::mainLoop(float dt) {
    if (animating_) {
        deltaTime_ = dt;
        scheduler_->update(dt);
        if (next_ != nullptr) {
            setNextScene();
        }
        drawScene();
        ++frames_;
    }
    AutoreleasePool::getInstance().clear();
}

void Director::setDrawOnDemand(bool on) {
    renderer_->setDrawOnDemand(on);
}

void Director::requestRedraw() {
    renderer_->requestFullFrame();
}

// How long the loop may wait before the next frame, with stillSeconds as the longest wait. Zero
// means go on at once: drawing is not on demand, or a scene change, a capture or an action is
// pending.
double Director::secondsUntilNextFrame(double stillSeconds) const {
    if (!renderer_->isDrawOnDemand() || next_ != nullptr || !captures_.empty() ||
        actionManager_->hasRunningActions()) {
        return 0.0;
    }
    switch (renderer_->getLastFrameResult()) {
        case Renderer::FrameResult::Drawn:
            // What changed may go on changing (a scroll, a drag): the next
            // frame comes at the ordinary pace.
            return 0.0;
        case Renderer::FrameResult::AmbientDrawn:
        case Renderer::FrameResult::AmbientWaiting: {
            // A move too small to show yet is looked at again an interval on.
            const double due = renderer_->secondsToAmbientFrame();
            // With stillSeconds 1.0 and an ambient frame due in 0.25, the wait is 0.25. When due
            // is 0 or less the ambient interval takes its place, still capped at stillSeconds.
            return std::min(stillSeconds, due > 0.0 ? due : renderer_->getAmbientInterval());
        }
        case Renderer::FrameResult::Unchanged:
            break;
    }
    return stillSeconds;
}

void Director::failCaptures() {
    // Every caller waits for its completion (a share button stays hidden
    // until then), so a capture that cannot happen still reports back.
    std::vector<Capture> pending;
    // The queue is swapped out first, because a completion may call captureScreen again and grow
    // captures_ during the loop; such a request waits for the next frame.
    pending.swap(captures_);
    for (Capture& c : pending) {
        if (c.done) {
            c.done(false, c.path);
        }
    }
}

void Director::drawScene() {
    if (!renderer_->isReady()) {
        failCaptures();
        return;
    }
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    if (running_ != nullptr) {
        running_->visit(*renderer_, AffineTransform::identity(), 255, Color3B::white());
    }
    renderer_->flush();
    if (!captures_.empty()) {
        // Reading the frame draws it, changed or not.
        std::vector<Capture> pending;
        pending.swap(captures_);
        // One reading of the frame serves all the captures waiting, and the surface is freed once
        // after the last of them.
        SDL_Surface* frame = renderer_->readDesignArea();
        for (Capture& c : pending) {
            const bool ok = savePng(frame, c.path);
            if (c.done) {
                c.done(ok, c.path);
            }
        }
        if (frame != nullptr) {
            SDL_FreeSurface(frame);
        }
    }
    renderer_->endFrame();
}

// Only queues the request: done is called later from drawScene, or with false from failCaptures. A
// queued capture makes secondsUntilNextFrame return 0, so even a still screen gets its frame.
void Director::captureScreen(std::function<void(bool, const std::string&)> done, const std::string& path) {
    captures_.push_back({std::move(done), path});
}

void Director::reset() {
    if (next_ != nullptr) {
        next_->release();
        next_ = nullptr;
    }
    if (running_ != nullptr) {
        Scene* scene = running_;
        // Cleared before the exit calls, so the director and the dispatcher no longer point to the
        // scene while it is torn down. The scenes in the stack are merely released afterwards.
        running_ = nullptr;
        dispatcher_->setSceneRoot(nullptr);
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    for (Scene* s : stack_) {
        s->release();
    }
    stack_.clear();
    failCaptures();
    // Frees what the scenes left autoreleased while the action manager, scheduler and caches still
    // hold their contents.
    AutoreleasePool::getInstance().clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // unscheduleAll also dropped the entry made in the constructor; without this one, actions
    // would stand still after the next init.
    scheduler_->scheduleUpdate(actionManager_, kActionPriority,
                               [this](float dt) { actionManager_->update(dt); });
    scheduler_->setTimeScale(1.0f);
    dispatcher_->removeAllEventListeners();
    dispatcher_->setEnabled(true);
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    textureCache_->removeAllTextures();
    FontResolver::getInstance()->closeFonts();
    // Drains the main-thread queue and anything the teardown autoreleased.
    scheduler_->update(0.0f);
    AutoreleasePool::getInstance().clear();
    // Comes after the caches have let go of their textures, since SDL destroys a renderer's
    // textures together with it.
    renderer_->shutdown();
    renderer_->setDrawOnDemand(false);
    design_ = {640, 960};
    animating_ = true;
    ending_ = false;
    frames_ = 0;
    deltaTime_ = 0.0f;
}

}  // namespace qz
