// Runs a program as a child process, without a shell, and collects what it
// printed and its exit status: the one way the tests start the game's
// binaries.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qz::testing {

struct ChildRun {
    int status = -1;  // exit status, -1 when the child did not exit normally
    std::string out;  // standard output, and standard error when kept with it
};

struct ChildOptions {
    // Standard error goes into `out` with standard output; otherwise it is
    // dropped.
    bool withStderr = true;
    // Runs in the child before the program starts (environment, folder).
    std::function<void()> setup;
};

inline ChildRun runChild(std::vector<std::string> argv, const ChildOptions& options = {}) {
    int fds[2];
    ChildRun run;
    if (argv.empty() || ::pipe(fds) != 0) {
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        if (options.withStderr) {
            ::dup2(fds[1], 2);
        } else {
            ::close(2);
        }
        ::close(fds[0]);
        if (options.setup) {
            options.setup();
        }
        std::vector<char*> raw;
        for (std::string& a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) {
        run.out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace qz::testing
