// qz-progress [--] [data-dir]: prints what the game has stored for a player (state,
// settings, results per pack, time-attack bests) without starting the game.
// The data directory is the game's writable directory (by default the
// per-user one); nothing in it is ever written or created.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/ProgressSnapshot.h"
#include "engine/platform/FileUtils.h"

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: qz-progress [--] [data-dir]\n"
                 "  Prints the player state, settings, results per pack and time-attack bests\n"
                 "  stored in data-dir, without writing anything there.\n"
                 "  default data-dir: %s\n"
                 "  -h, --help  show this help and exit\n"
                 "  --          end of options: a folder whose name starts with '-' follows\n",
                 qz::FileUtils::defaultWritablePath().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            usage(stdout);
            return 0;
        }
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && !arg.empty() && arg[0] == '-') {
            // Read as a folder, a mistyped option would report a missing
            // directory instead of the mistake.
            std::fprintf(stderr, "qz-progress: unknown option '%s' (try 'qz-progress --help')\n",
                         arg.c_str());
            return 2;
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.size() > 1) {
        std::fputs("qz-progress: give at most one data directory\n", stderr);
        usage(stderr);
        return 2;
    }
    const std::string dir = folders.empty() ? qz::FileUtils::defaultWritablePath() : folders.front();
    ProgressSnapshot snapshot;
    std::string error;
    if (!readProgressSnapshot(dir, snapshot, error)) {
        std::fprintf(stderr, "qz-progress: %s\n", error.c_str());
        return 1;
    }
    std::fputs(formatProgressSnapshot(snapshot).c_str(), stdout);
    // A full disk or a closed pipe must not pass for a complete listing.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "qz-progress: cannot write the listing: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
