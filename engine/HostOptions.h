// Command-line options of the desktop host (the game itself has none).
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace qz {

struct HostOptions {
    bool headless = false;
    int frames = 0;  // 0: run until the game or the window ends it
    std::string screenshot;
    std::string dataDir;
    Size window{540, 960};
    bool help = false;
    std::string error;  // non-empty when the command line is invalid
};

HostOptions parseHostOptions(const std::vector<std::string>& args);
std::string hostOptionsHelp(const std::string& program);

}  // namespace qz
