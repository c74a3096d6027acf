// The script target of the desktop host: pointer and keys go to the
// director's event dispatcher, shots to its screen capture, and what only
// the screens know (their popups, the board, where a cell is) comes from
// the probe the application fills in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/script/ScriptPlayer.h"

namespace qz {

struct TouchTarget {
    std::string kind;  // "button", "row", "tile", "cell"
    Rect design;       // design coordinates, y up
    // A list's row cut by the list's edge: the list scrolls it whole.
    bool clipped = false;
};

struct ScriptProbe {
    // Class name of what the running scene shows; empty: the scene's own.
    std::function<std::string()> sceneName;
    // Class names of the open popups, innermost last.
    std::function<std::vector<std::string>()> popups;
    // The board as a JSON object, or empty when no board is shown.
    std::function<std::string()> board;
    // Centre of cell (x, y) of the shown board in design coordinates.
    std::function<bool(int x, int y, Vec2& out)> cellCentre;
    // What the player has stored, as a JSON object.
    std::function<std::string()> progress;
    // What a finger can press now: the buttons, list rows, level tiles and
    // board cells, each with its kind and rectangle in design coordinates.
    std::function<std::vector<TouchTarget>()> targets;
};

class DesktopScriptTarget : public ScriptTarget {
  public:
    explicit DesktopScriptTarget(ScriptProbe probe) : probe_(std::move(probe)) {}

    void pointer(Pointer phase, Vec2 design) override;
    bool cellCentre(int x, int y, Vec2& out, std::string& why) override;
    void key(KeyCode key) override;
    bool shot(const std::string& file, std::string& why) override;
    std::string state() override;
    std::string progress() override;
    // {"targets": [{kind, x, y, w, h}...]}: the probe's rectangles in window
    // coordinates (the units of mouse and touch events: CSS pixels in the
    // browser), x and y the top-left corner, y down.
    std::string targets() override;

    // A screenshot that could not be written, found after its frame.
    bool shotFailed() const { return shotFailed_; }

  private:
    ScriptProbe probe_;
    bool pointerDown_ = false;
    bool shotFailed_ = false;
};

// The class name of an object, without namespaces ("sceneGame").
std::string plainClassName(const std::type_info& type);

}  // namespace qz
