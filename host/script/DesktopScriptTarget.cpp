/*
 * Turns script commands into engine calls and reports the game's state as JSON. Pointer and key
 * input goes through the director's event dispatcher, with one flag remembering whether touch 0 is
 * down. What the engine can't tell comes from the probe, whose functions may each be unset, so
 * they are tested before being called. Screenshots finish later: a callback records a failed write
 * in a flag read after the frame.
 */
#include "host/script/DesktopScriptTarget.h"

#include <cxxabi.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/drawing/Renderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"

namespace qz {

// The demangler returns a malloc'd buffer, so the unique_ptr releases it with free. If demangling
// fails, the raw type name is used. Only the part after the last "::" is kept, so "qz::Scene"
// gives "Scene".
std::string plainClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void DesktopScriptTarget::pointer(Pointer phase, Vec2 design) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    // Touch 0 is the mouse: a move or up without a down first is what a
    // mouse hovering does, and is not a touch.
    switch (phase) {
        case Pointer::Down:
            // A second down without an up first ends the touch in progress at the new position, so
            // the dispatcher gets an end for touch 0 before its next begin.
            if (pointerDown_) {
                d->touchEnded(0, design);
            }
            d->touchBegan(0, design);
            pointerDown_ = true;
            break;
        case Pointer::Move:
            if (pointerDown_) {
                d->touchMoved(0, design);
            }
            break;
        case Pointer::Up:
            if (pointerDown_) {
                d->touchEnded(0, design);
            }
            pointerDown_ = false;
            break;
    }
}

bool DesktopScriptTarget::cellCentre(int x, int y, Vec2& out, std::string& why) {
    // Calling an unset std::function throws, so an unset probe is reported as a missing board. The
    // player treats a non-empty reason as the script's failure.
    if (!probe_.cellCentre) {
        why = "no board is shown";
        return false;
    }
    if (!probe_.cellCentre(x, y, out)) {
        why = "cell " + std::to_string(x) + " " + std::to_string(y) + " is not on the board shown";
        return false;
    }
    return true;
}

void DesktopScriptTarget::key(KeyCode key) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    d->keyPressed(key);
    d->keyReleased(key);
}

bool DesktopScriptTarget::shot(const std::string& file, std::string& why) {
    // This only requests the capture. The result arrives in the callback, which writes to this
    // object, so the target must still exist when it runs.
    Director::getInstance()->captureScreen(
        [this](bool ok, const std::string& path) {
            if (!ok) {
                std::fprintf(stderr, "Could not write the screenshot %s\n", path.c_str());
                shotFailed_ = true;
            }
        },
        file);
    return true;
}

std::string DesktopScriptTarget::state() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    std::string scene = probe_.sceneName ? probe_.sceneName() : std::string();
    if (scene.empty()) {
        // The null test must come before typeid, because dereferencing a null pointer inside it
        // throws for a polymorphic type.
        Scene* running = Director::getInstance()->getRunningScene();
        scene = running != nullptr ? plainClassName(typeid(*running)) : "";
    }
    w.Key("scene");
    w.String(scene.c_str());
    w.Key("popups");
    w.StartArray();
    if (probe_.popups) {
        for (const std::string& p : probe_.popups()) {
            w.String(p.c_str());
        }
    }
    w.EndArray();
    const std::string board = probe_.board ? probe_.board() : std::string();
    if (!board.empty()) {
        w.Key("board");
        // The raw value is copied into the output unescaped and unchecked, so the probe must
        // return a complete JSON object. With no board, the key is left out.
        w.RawValue(board.c_str(), board.size(), rapidjson::kObjectType);
    }
    w.EndObject();
    return buffer.GetString();
}

std::string DesktopScriptTarget::progress() {
    const std::string stored = probe_.progress ? probe_.progress() : std::string();
    // The stored text is spliced in as it stands and must be valid JSON. An empty text gives
    // {"progress":{}}.
    return "{\"progress\":" + (stored.empty() ? std::string("{}") : stored) + "}";
}

std::string DesktopScriptTarget::targets() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("targets");
    w.StartArray();
    const Renderer* renderer = Director::getInstance()->getRenderer();
    if (probe_.targets && renderer != nullptr) {
        // Design units to output pixels, then output pixels to the window's
        // units, which differ on a display scaled by the system.
        const Size frame = renderer->getFrameSize();
        const Size out = renderer->getOutputSize();
        // With an output 1280 pixels wide and a frame of 640, fx is 0.5 and pixel 300 becomes 150.
        // An output size of zero falls back to 1, avoiding the division.
        const float fx = out.width > 0 ? frame.width / out.width : 1.0f;
        const float fy = out.height > 0 ? frame.height / out.height : 1.0f;
        for (const TouchTarget& t : probe_.targets()) {
            // Design y points up, so the top edge is the larger y: a rectangle from y 100 to 140
            // takes 140 for its top-left corner and 100 for its bottom-right.
            const Vec2 topLeft = renderer->designToPixel({t.design.getMinX(), t.design.getMaxY()});
            const Vec2 bottomRight = renderer->designToPixel({t.design.getMaxX(), t.design.getMinY()});
            w.StartObject();
            w.Key("kind");
            w.String(t.kind.c_str());
            w.Key("x");
            w.Double(topLeft.x * fx);
            w.Key("y");
            w.Double(topLeft.y * fy);
            w.Key("w");
            w.Double((bottomRight.x - topLeft.x) * fx);
            w.Key("h");
            w.Double((bottomRight.y - topLeft.y) * fy);
            // Written only when true, so a reader takes a missing key as false.
            if (t.clipped) {
                w.Key("clipped");
                w.Bool(true);
            }
            w.EndObject();
        }
    }
    w.EndArray();
    w.EndObject();
    return buffer.GetString();
}

}  // namespace qz
