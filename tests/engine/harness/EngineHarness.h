// A headless engine for tests: a director drawing into memory, frames stepped
// at a fixed dt, touches and keys injected at design coordinates, and the
// pixels of the last frame read back. One harness at a time; its destructor
// tears the director down again so tests do not leak into each other.
#pragma once

#include <string>

#include "engine/Types.h"
#include "engine/input/EventListener.h"

namespace qz {
class Director;
class Scene;
}  // namespace qz

namespace qz::testing {

class EngineHarness {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Frame (window) size; the design size equals it unless given.
    explicit EngineHarness(const Size& frame = {640, 960}, const Size& design = {});
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    bool ok() const { return ok_; }
    Director* director() const;
    Size designSize() const;

    // Runs the scene and steps one frame of dt 0, so it is on stage and drawn.
    void runScene(Scene* scene);
    void step(int frames = 1, float dt = kFrame);
    // Steps whole frames of dt until `seconds` have passed (rounded to the
    // nearest frame).
    void advance(float seconds, float dt = kFrame);

    void touchDown(const Vec2& at, int id = 0);
    void touchMove(const Vec2& at, int id = 0);
    void touchUp(const Vec2& at, int id = 0);
    void touchCancel(const Vec2& at, int id = 0);
    void tap(const Vec2& at, int id = 0);
    // Down at `from`, `steps` moves to `to`, up at `to`.
    void drag(const Vec2& from, const Vec2& to, int steps = 4, int id = 0);
    void pressKey(KeyCode key);
    void pressBack() { pressKey(KeyCode::Back); }

    // The colour of the last drawn frame at a design point.
    Color4B pixelAt(const Vec2& at) const;
    bool saveFrame(const std::string& path) const;

  private:
    bool ok_ = false;
};

}  // namespace qz::testing
