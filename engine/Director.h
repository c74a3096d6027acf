// The director runs the frame: it owns the renderer, the scheduler, the
// action manager, the input dispatcher and the texture cache, keeps the stack
// of scenes and draws the running one. Main thread only.
//
// One frame (mainLoop): the scheduler's update (queued main-thread functions
// first, then per-frame updates with actions at the lowest priority, then
// timers), a pending scene change, the draw, pending captures, and last the
// autorelease pool, so that objects created during the frame and not taken by
// a parent are freed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "engine/app/WindowPlacement.h"

namespace qz {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
  public:
    static Director* getInstance();

    // Opens a window of the given frame size. False when no display works.
    bool initWithWindow(const std::string& title, const Size& frame);
    // The same with the window's place on the screen (screen coordinates).
    bool initWithWindowAt(const std::string& title, const ScreenRect& place);
    // Draws into memory with the software renderer; needs no display.
    bool initHeadless(const Size& frame);
    bool isHeadless() const;

    // Design resolution with the show-all policy: the whole design area is
    // scaled into the frame, letterboxed where the aspects differ.
    void setDesignResolutionSize(float width, float height);
    // The design-resolution size.
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // The window's size in screen coordinates.
    Size getFrameSize() const;

    // Scenes. The change happens at the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Back to the scene under the top; with none left, ends.
    void popScene();
    Scene* getRunningScene() const { return running_; }
    std::size_t getSceneCount() const { return stack_.size(); }
    // The scene a pop returns to (under the top of the stack); null when none.
    Scene* getSceneBelowTop() const { return stack_.size() >= 2 ? stack_[stack_.size() - 2] : nullptr; }
    // Whether the scene is on the stack (running or waiting under a pushed one).
    bool isSceneInStack(const Scene* scene) const;

    // Stops frames (timers, actions, drawing) until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the host loop to finish; the scenes are torn down by reset().
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    float getDeltaTime() const { return deltaTime_; }
    unsigned getTotalFrames() const { return frames_; }

    // One frame of dt seconds.
    void mainLoop(float dt);

    // On demand (a window's loop), a frame reaches the screen only when
    // something on it changed, and a drifting background at most about 20
    // times a second; off (the default, and the headless and scripted runs,
    // whose pictures must come out the same) every frame is drawn.
    void setDrawOnDemand(bool on);
    // The next frame is drawn whole: the window was exposed or resized.
    void requestRedraw();
    // How long the loop may sleep after this frame before the next one is
    // due, in seconds: 0 while anything moves (actions, a scene change, a
    // frame that changed), until the next background step when only the
    // background drifts, and `stillSeconds` on a still screen (timers and
    // per-frame updates then run at that pace; any input wakes the loop).
    double secondsUntilNextFrame(double stillSeconds) const;

    // Writes the design area of the next drawn frame (no letterbox bars, at
    // its size in output pixels) into a PNG file and then calls
    // done(success, path); done(false, path) when no frame can be drawn
    // (no renderer) or the director is reset first.
    void captureScreen(std::function<void(bool, const std::string&)> done, const std::string& path);

    // Tears everything down to the state before init: scenes, listeners,
    // timers, caches, renderer. Tests and the host's exit call it.
    void reset();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }
    TextureCache* getTextureCache() const { return textureCache_; }
    // Null before init.
    Renderer* getRenderer() const;

  private:
    Director();
    void setNextScene();
    void drawScene();
    void failCaptures();
    void finishInit();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* dispatcher_;
    TextureCache* textureCache_;
    Renderer* renderer_;

    Size design_{640, 960};
    std::vector<Scene*> stack_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool sendCleanupToScene_ = false;
    bool animating_ = true;
    bool ending_ = false;
    float animationInterval_ = 1.0f / 60.0f;
    float deltaTime_ = 0.0f;
    unsigned frames_ = 0;

    struct Capture {
        std::function<void(bool, const std::string&)> done;
        std::string path;
    };
    std::vector<Capture> captures_;
};

}  // namespace qz
