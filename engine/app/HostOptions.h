// Command-line options of the desktop host (the game itself has none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CommonSrc3/_common/util/CivilDate.h"
#include "engine/Types.h"

namespace qz {

struct HostOptions {
    bool headless = false;
    int frames = 0;  // 0: run until the game or the window ends it
    std::string screenshot;
    std::string dataDir;
    // --legacy-dir DIR: where an earlier version left its settings file and
    // progress database, carried over on the first start; none by default.
    std::string legacyDir;
    // --window WxH. Without it a headless run draws 540×960, and a window
    // opens at the size the player last gave it, or as large as the screen
    // allows in this shape (WindowPlacement.h).
    Size window{540, 960};
    bool windowGiven = false;
    // --level PACK:PAGE:LEVEL: open the game on that level of regular play.
    bool hasLevel = false;
    int levelPack = 0, levelPage = 0, levelNumber = 0;
    // --time-attack INDEX: open the game on a time-attack run of that index
    // (0 is 4x4); -1 when not given.
    int timeAttack = -1;
    std::string script;  // --script FILE: input script run against the game
    // --seed N: the game's random choices (time-attack boards) follow N, so
    // that a script meets the same boards on every run.
    bool hasSeed = false;
    std::uint32_t seed = 0;
    // --date YYYY-MM-DD: the day the game takes as the player's today (the
    // daily puzzle), so that scripts and screenshots stay the same.
    bool hasDate = false;
    Day date = 0;
    // --still-background: the drifting background stands still, as with
    // reduced motion (for measuring a still screen's cost).
    bool stillBackground = false;
    bool help = false;
    std::string error;  // non-empty when the command line is invalid
};

HostOptions parseHostOptions(const std::vector<std::string>& args);
std::string hostOptionsHelp(const std::string& program);

}  // namespace qz
