/*
 * Loads all rows before it writes the level file, and stops with exit code 1 at the first failure,
 * or 2 unless exactly two paths are given. Since loadRows reads both formats, an existing level
 * file can serve as SOURCE.
 */
#include <cstdio>

#include "qz_config.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/LevelSource.h"
#include "tools/levels/cli/Commands.h"

namespace qz::levels::cli {

int runBuild(const Args& args) {
    const std::vector<std::string> paths = positional(args, {});
    if (paths.size() != 2) {
        std::fputs("usage: qz-levels build SOURCE FILE\n", stderr);
        return 2;
    }
    std::string error;
    std::vector<SourceRow> rows;
    if (!loadRows(paths[0], rows, error)) {
        std::fprintf(stderr, "build: %s\n", error.c_str());
        return 1;
    }
    if (!buildLevelFile(paths[1], rows, config::kAppPassphrase, error)) {
        std::fprintf(stderr, "build: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "built %s: %zu levels\n", paths[1].c_str(), rows.size());
    return 0;
}

}  // namespace qz::levels::cli
