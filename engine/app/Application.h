// The application object the host runs: the game (or the host's demo)
// implements it; the engine calls it at launch and when the window goes to
// or comes back from the background (minimised, restored), and when the
// window changes size.
#pragma once

namespace qz {

class Application {
  public:
    virtual ~Application() = default;
    // Set up the first scene. False aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window's size changed (a drag, a phone turned in the browser).
    virtual void applicationFrameResized() {}
};

}  // namespace qz
