// Plays a parsed input script against the running game, frame by frame:
// before each frame the host asks it to run the commands that are due. A
// `wait N` lets N frames run; every other command runs at once, except that
// input after a `shot` waits for the next frame: the picture, taken after
// the coming frame, shows what the lines before the shot did and nothing of
// the lines after it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "host/script/InputScript.h"

namespace qz {

// What a script acts on; the desktop host's version drives the director.
class ScriptTarget {
  public:
    enum class Pointer { Down, Move, Up };
    virtual ~ScriptTarget() = default;
    virtual void pointer(Pointer phase, Vec2 design) = 0;
    // The design position of the centre of board cell (x, y); false with the
    // reason when there is no board or no such cell.
    virtual bool cellCentre(int x, int y, Vec2& out, std::string& why) = 0;
    // A key pressed and released at once.
    virtual void key(KeyCode key) = 0;
    // Asks for a PNG of the design area after the coming frame.
    virtual bool shot(const std::string& file, std::string& why) = 0;
    // One line of JSON describing what the game shows.
    virtual std::string state() = 0;
    // One line of JSON describing what the player has stored; an empty
    // object where the target knows no stores.
    virtual std::string progress() { return "{\"progress\":{}}"; }
    // One line of JSON listing what a finger can press on the screen as it
    // stands, in window coordinates; an empty list where the target knows
    // none.
    virtual std::string targets() { return "{\"targets\":[]}"; }
};

class ScriptPlayer {
  public:
    ScriptPlayer(std::vector<ScriptCommand> commands, ScriptTarget& target, std::ostream& out);
    // Runs the commands due before this frame. False once the script has
    // ended (every command run, its frames passed) or failed.
    bool beforeFrame();
    bool failed() const { return !error_.empty(); }
    // "line N: what went wrong"
    const std::string& error() const { return error_; }

  private:
    bool run(const ScriptCommand& c);
    // Input: pointer, cell and key commands.
    static bool changesTheScreen(ScriptCommand::Kind kind);

    std::vector<ScriptCommand> commands_;
    ScriptTarget& target_;
    std::ostream& out_;
    std::size_t next_ = 0;
    int waiting_ = 0;
    bool ranLast_ = false;
    std::string error_;
};

}  // namespace qz
