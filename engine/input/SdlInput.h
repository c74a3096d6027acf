// Turns SDL events into the engine's input: the left mouse button is touch
// 0, fingers are touches 1 and up (SDL's mouse events synthesised from
// touches are ignored, and so are touches synthesised from the mouse, so a
// tap is not seen twice), Escape, Backspace and the device back key are the
// back key, the arrows and WASD are the four directions, Tab (BackTab with
// shift) moves the keyboard focus, H and R are hint and refresh, Z (or
// Ctrl+Z) is undo and Shift+Z or Ctrl+Y redo, F11 toggles full screen. Keys
// without an engine name (KeyCode) are dropped.
//
// A held key repeats only where a player expects it to walk on: Tab and
// the arrows. Enter, Space, H, R, undo, redo and back act once per press,
// so holding Enter on a popup cannot skip level after level.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/Types.h"
#include "engine/input/EventListener.h"

namespace qz {

class Application;

KeyCode keyCodeFor(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
// Whether a held key's repeated presses reach the game.
bool keyRepeats(KeyCode key);

class SdlInput {
  public:
    // Handles one event. Window minimise / restore reach the application.
    void handle(const SDL_Event& event, Application* app);
    // Coordinates in design units with y down to design units, y up (the
    // mapping when there is no renderer to letterbox).
    static Vec2 logicalToDesign(float x, float y, const Size& design) { return {x, design.height - y}; }

  private:
    int touchIdFor(SDL_FingerID finger, bool create);
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    bool background_ = false;
};

}  // namespace qz
