// The host's input scripts: plain text, one command a line, '#' starting a
// comment. Parsing is separate from playing, so a bad script is refused with
// its line number before the game has seen any of it.
#pragma once

#include <string>
#include <vector>

#include "engine/input/EventListener.h"

namespace qz {

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, CellDown, CellMove, CellUp, Key, Shot, State, Progress, Targets };
    Kind kind = Kind::Wait;
    int line = 0;        // 1-based line of the script
    int frames = 0;      // wait
    float x = 0, y = 0;  // design coordinates, or a cell's column and row
    std::string file;    // shot
    // key: pressed, then released at once
    KeyCode key = KeyCode::Unknown;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0 when the script is good
    std::string error;
};

ScriptParse parseInputScript(const std::string& text);

// Reads and checks a whole script file before the game starts; false after
// printing why on standard error ("FILE:LINE: what").
bool loadInputScript(const std::string& file, std::vector<ScriptCommand>& out);

}  // namespace qz
