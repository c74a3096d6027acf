/*
 * Finds out whether the desktop asks for reduced motion by running gsettings and reading its
 * one-word answer. systemReducedMotion takes the runner as a parameter, and runCommand is an
 * implementation that starts a program, collects its standard output and gives up after a time
 * limit. Every failure along the way ends as nullopt, which means "unknown" and is distinct from
 * false.
 */
#include "CommonSrc3/_common/desktop/DesktopMotion.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace desktop_motion {

namespace {

// More than any answer of gsettings to one key: the rest is not read.
constexpr std::size_t kMostOutput = 4096;

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

void reap(pid_t pid, int* status) {
    while (::waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

// The sense is inverted: the setting says animations are enabled, the result says motion is
// reduced, so "true\n" gives false.
std::optional<bool> parseEnableAnimations(std::string_view output) {
    const std::string_view value = trimmed(output);
    if (value == "true") {
        return false;
    }
    if (value == "false") {
        return true;
    }
    return std::nullopt;
}

std::optional<bool> systemReducedMotion(const CommandRunner& run) {
    if (!run) {
        return std::nullopt;
    }
    const std::optional<std::string> out =
        run({"gsettings", "get", "org.gnome.desktop.interface", "enable-animations"});
    return out ? parseEnableAnimations(*out) : std::nullopt;
}

std::optional<std::string> runCommand(const std::vector<std::string>& argv, int timeoutMs) {
    if (argv.empty()) {
        return std::nullopt;
    }
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 makes as its
    // standard output does not inherit the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The pointers refer to argv's own strings, and the list must end in a null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent's write end is closed next; while it stayed open, read would never report the end
    // of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    std::string out;
    bool timedOut = false;
    // One fixed deadline covers the whole run, so interrupted calls and output arriving in small
    // pieces cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[512];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;  // the end of its output
        }
        // Output past the limit is still read but dropped, so the program does not block on a full
        // pipe. As the test precedes the append, out can reach 4095 + 512 = 4607 bytes.
        if (out.size() < kMostOutput) {
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fds[0]);
    // The kill must precede reap, which would otherwise wait for as long as the program runs.
    if (timedOut) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    reap(pid, &status);
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return out;
}

}  // namespace desktop_motion
