// qz-progress [data-dir]: prints what the game has stored for a player (state,
// settings, results per pack, time-attack bests) without starting the game.
// The data directory is the game's writable directory (by default the
// per-user one); nothing in it is ever written or created.
#include <cstdio>
#include <cstring>
#include <string>

#include "data/ProgressSnapshot.h"
#include "engine/platform/FileUtils.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
        std::fprintf(stderr, "usage: qz-progress [data-dir]\n  default data-dir: %s\n",
                     qz::FileUtils::defaultWritablePath().c_str());
        return argc > 2 ? 2 : 0;
    }
    const std::string dir = argc == 2 ? argv[1] : qz::FileUtils::defaultWritablePath();
    ProgressSnapshot snapshot;
    std::string error;
    if (!readProgressSnapshot(dir, snapshot, error)) {
        std::fprintf(stderr, "qz-progress: %s\n", error.c_str());
        return 1;
    }
    std::fputs(formatProgressSnapshot(snapshot).c_str(), stdout);
    return 0;
}
