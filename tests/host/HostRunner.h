// Runs the host binary as a developer or CI does, and reads its state lines.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace qz::testing {

struct HostRun {
    int status = -1;
    std::string out;  // standard output and error, in order
};

// Runs the host with `args` (no shell: every argument is passed as is).
inline HostRun runHost(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QZ_BINARY_DIR "/host/bridgeline"};
    argv.insert(argv.end(), args.begin(), args.end());
    int pipeFds[2];
    HostRun run;
    if (::pipe(pipeFds) != 0) {
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A shared picture goes to the temporary folder, never the user's own.
        ::setenv("XDG_PICTURES_DIR", "/tmp", 1);
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        std::vector<char*> raw;
        for (std::string& a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0;) {
        run.out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
