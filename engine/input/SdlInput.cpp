/*
 * Sorts each SDL event by type and passes it on as a touch, a scroll, a key or a change in the
 * application's state. Pointer positions become design units first; keys go through one table,
 * with F11 taken out ahead of it. Between events it remembers whether the left button is held,
 * which touch id each finger has and whether the window is minimised. Moves and releases of the
 * pointer are checked against that memory, so those without a matching press are dropped.
 */
#include "engine/input/SdlInput.h"

#include "engine/Director.h"
#include "engine/app/Application.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/EventDispatcher.h"

namespace qz {

// Matches keycodes, which follow the keyboard layout, so the letter counts and not its place on
// the board. The modifier masks cover the left and right key alike, hence the tests against zero.
KeyCode keyCodeFor(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) != 0 ? KeyCode::BackTab : KeyCode::Tab;
        case SDLK_h:
            return KeyCode::H;
        case SDLK_r:
            return KeyCode::R;
        // Z undoes, with or without Ctrl; Shift+Z and Ctrl+Y redo. Y alone
        // is the game screen's "Why?".
        case SDLK_z:
            // Shift decides by itself, so Ctrl+Shift+Z is redo as well.
            return (modifiers & KMOD_SHIFT) != 0 ? KeyCode::Redo : KeyCode::Undo;
        case SDLK_y:
            return (modifiers & KMOD_CTRL) != 0 ? KeyCode::Redo : KeyCode::Y;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        // WASD steer like the arrows.
        case SDLK_LEFT:
        case SDLK_a:
            return KeyCode::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return KeyCode::Right;
        case SDLK_UP:
        case SDLK_w:
            return KeyCode::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return KeyCode::Down;
        case SDLK_MENU:
            return KeyCode::Menu;
        default:
            return KeyCode::Unknown;
    }
}

// Gives a new finger the lowest id from 1 up that no other finger holds; 0 is left to the mouse.
// With create false an unknown finger gets -1, and the caller drops its motion or release.
int SdlInput::touchIdFor(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) {
        return it->second;
    }
    if (!create) {
        return -1;
    }
    int id = 1;
    // With 1 and 3 held, 1 is found taken and 2 is not; the break leaves before ++id runs, so id
    // is still 2.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : fingers_) {
            taken = taken || used == id;
        }
        if (!taken) {
            break;
        }
    }
    fingers_[finger] = id;
    return id;
}

bool keyRepeats(KeyCode key) {
    switch (key) {
        case KeyCode::Tab:
        case KeyCode::BackTab:
        case KeyCode::Left:
        case KeyCode::Right:
        case KeyCode::Up:
        case KeyCode::Down:
            return true;
        default:
            return false;
    }
}

namespace {

// Window coordinates (screen units, y down) to design units through the
// renderer's letterbox.
Vec2 windowToDesign(Director* director, float x, float y) {
    if (Renderer* r = director->getRenderer()) {
        return r->windowToDesign(x, y);
    }
    return SdlInput::logicalToDesign(x, y, director->getWinSize());
}

}  // namespace

void SdlInput::handle(const SDL_Event& event, Application* app) {
    Director* director = Director::getInstance();
    EventDispatcher* input = director->getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            director->end();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                input->touchBegan(0, windowToDesign(director, float(event.button.x), float(event.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID && event.wheel.y != 0) {
                const float lines = static_cast<float>(event.wheel.y);
                // SDL marks a wheel whose direction is reversed; negating undoes that, so a
                // flipped 2 is passed on as -2.
                input->mouseScrolled(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -lines : lines);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                input->touchMoved(0, windowToDesign(director, float(event.motion.x), float(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Testing mouseDown_ keeps a release that follows a minimise from ending touch 0 after
            // it was cancelled.
            if (mouseDown_ && event.button.which != SDL_TOUCH_MOUSEID &&
                event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = false;
                input->touchEnded(0, windowToDesign(director, float(event.button.x), float(event.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;  // a mouse click turned into a touch: seen as the mouse already
            }
            // SDL reports fingers as fractions of the renderer's viewport,
            // which is the design area.
            const Size design = director->getWinSize();
            // The fraction is scaled with y still down, then flipped: on a 640 by 960 area (0.25,
            // 0.25) gives (160, 240), then (160, 720).
            const Vec2 at =
                logicalToDesign(event.tfinger.x * design.width, event.tfinger.y * design.height, design);
            const int id = touchIdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) {
                break;
            }
            if (event.type == SDL_FINGERDOWN) {
                input->touchBegan(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input->touchMoved(id, at);
            } else {
                input->touchEnded(id, at);
                // Frees the id for the next finger, once the end of this touch has been sent.
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            // F11 has no KeyCode, so neither its press nor its release is passed on. Repeats are
            // skipped, or holding it would switch the window back and forth.
            if (event.key.keysym.sym == SDLK_F11) {
                if (event.key.repeat == 0 && director->getRenderer() != nullptr) {
                    director->getRenderer()->toggleFullscreen();
                }
            } else if (const KeyCode key = keyCodeFor(event.key.keysym.sym, event.key.keysym.mod);
                       key != KeyCode::Unknown && (event.key.repeat == 0 || keyRepeats(key))) {
                input->keyPressed(key, event.key.repeat != 0);
            }
            break;
        case SDL_KEYUP:
            // Keys the engine has no name for mean nothing to the game; handed
            // on as Unknown they would only look like some key to a handler
            // that ignores the code.
            if (const KeyCode key = keyCodeFor(event.key.keysym.sym, event.key.keysym.mod);
                key != KeyCode::Unknown) {
                input->keyReleased(key);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
                background_ = true;
                // Touches are cancelled before the application hears of the minimise, and
                // mouseDown_ is cleared with them so that later motion cannot move a cancelled
                // touch 0.
                input->cancelAllTouches();
                mouseDown_ = false;
                if (app != nullptr) {
                    app->applicationDidEnterBackground();
                }
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (app != nullptr) {
                    app->applicationFrameResized();
                }
            } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
                        event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       background_) {
                // Restored also arrives when a maximised window shrinks, and shown may come beside
                // it; with the flag cleared here, only the first of them after a minimise reaches
                // the application.
                background_ = false;
                if (app != nullptr) {
                    app->applicationWillEnterForeground();
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace qz
