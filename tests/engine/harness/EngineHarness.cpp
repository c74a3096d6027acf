/*
 * Drives the shared director for tests: it is reset and started headless, input goes straight to
 * its event dispatcher, and time moves only when a test asks for frames. The director is looked up
 * again for each use instead of being stored, so the harness itself keeps just the flag that says
 * whether start-up worked. Frames read back from the renderer are surfaces that have to be freed
 * here after use.
 */
#include "tests/engine/harness/EngineHarness.h"

#include <SDL.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"

namespace qz::testing {

EngineHarness::EngineHarness(const Size& frame, const Size& design) {
    Director* d = Director::getInstance();
    // The director is a singleton, so it is reset before start-up to keep an earlier user's state
    // out of this test.
    d->reset();
    ok_ = d->initHeadless(frame);
    // The default design size is empty and skips this call.
    if (ok_ && design.width > 0 && design.height > 0) {
        d->setDesignResolutionSize(design.width, design.height);
    }
}

EngineHarness::~EngineHarness() {
    Director::getInstance()->reset();
}

Director* EngineHarness::director() const {
    return Director::getInstance();
}

Size EngineHarness::designSize() const {
    return director()->getWinSize();
}

void EngineHarness::runScene(Scene* scene) {
    director()->runWithScene(scene);
    step(1, 0.0f);
}

void EngineHarness::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        director()->mainLoop(dt);
    }
}

void EngineHarness::advance(float seconds, float dt) {
    // Rounding matters because the float quotient can fall just short of a whole number: half a
    // second at 1/60 is meant to be 30 frames, and truncation could make it 29. dt must not be
    // zero here.
    step(static_cast<int>(std::lround(seconds / dt)), dt);
}

void EngineHarness::touchDown(const Vec2& at, int id) {
    director()->getEventDispatcher()->touchBegan(id, at);
}
void EngineHarness::touchMove(const Vec2& at, int id) {
    director()->getEventDispatcher()->touchMoved(id, at);
}
void EngineHarness::touchUp(const Vec2& at, int id) {
    director()->getEventDispatcher()->touchEnded(id, at);
}
void EngineHarness::touchCancel(const Vec2& at, int id) {
    director()->getEventDispatcher()->touchCancelled(id, at);
}

void EngineHarness::tap(const Vec2& at, int id) {
    // No frame is stepped between down and up, so per-frame work does not run in the middle of a
    // tap.
    touchDown(at, id);
    touchUp(at, id);
}

void EngineHarness::drag(const Vec2& from, const Vec2& to, int steps, int id) {
    touchDown(from, id);
    for (int i = 1; i <= steps; ++i) {
        // t runs from 1/steps to 1, so with 4 steps the moves land at a quarter, half, three
        // quarters and the end. The last move is already at the target when the touch is lifted.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t, id);
    }
    touchUp(to, id);
}

void EngineHarness::pressKey(KeyCode key) {
    director()->getEventDispatcher()->keyPressed(key);
    director()->getEventDispatcher()->keyReleased(key);
}

Color4B EngineHarness::pixelAt(const Vec2& at) const {
    Renderer* r = director()->getRenderer();
    if (r == nullptr) {
        return {0, 0, 0, 0};
    }
    SDL_Surface* frame = r->readPixels();
    if (frame == nullptr) {
        return {0, 0, 0, 0};
    }
    const Vec2 p = r->designToPixel(at);
    // Points outside the frame read the nearest edge pixel: in a frame 64 pixels wide, an x of 64
    // becomes column 63.
    const int x = std::clamp(static_cast<int>(std::floor(p.x)), 0, frame->w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(p.y)), 0, frame->h - 1);
    const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
    const Uint8* px = row + x * 4;  // RGBA32: bytes in r, g, b, a order
    const Color4B c{px[0], px[1], px[2], px[3]};
    SDL_FreeSurface(frame);
    return c;
}

bool EngineHarness::saveFrame(const std::string& path) const {
    Renderer* r = director()->getRenderer();
    SDL_Surface* frame = r != nullptr ? r->readPixels() : nullptr;
    const bool ok = savePng(frame, path);
    if (frame != nullptr) {
        SDL_FreeSurface(frame);
    }
    return ok;
}

}  // namespace qz::testing
