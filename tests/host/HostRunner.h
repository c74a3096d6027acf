// Runs the host binary as a developer or CI does, and reads its state lines.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/ChildProcess.h"

namespace qz::testing {

using HostRun = ChildRun;  // standard output and error, in order

// Runs the host with `args` (no shell: every argument is passed as is).
// Progress files go to `documents`.
inline HostRun runHost(const std::vector<std::string>& args, const std::string& documents) {
    std::vector<std::string> argv = {QZ_BINARY_DIR "/host/bridgeline"};
    argv.insert(argv.end(), args.begin(), args.end());
    // A shared picture goes to the temporary folder, never the user's own.
    return runChild(std::move(argv), {true, [documents] {
                                          ::setenv("XDG_PICTURES_DIR", "/tmp", 1);
                                          ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
                                      }});
}
inline HostRun runHost(const std::vector<std::string>& args) {
    return runHost(args, "/tmp");
}

inline std::vector<std::string> stateLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '{') {
            lines.push_back(line);
        }
    }
    return lines;
}
}  // namespace qz::testing
