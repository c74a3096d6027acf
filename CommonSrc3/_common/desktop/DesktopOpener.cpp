/*
 * Passes a link through three stages: a check of its scheme and characters, a start through the
 * caller's spawner, and a line on the standard error when either fails. open starts nothing
 * itself; it calls whatever spawner it is given, and spawnDetached has the matching signature and
 * does the real process start. No state is kept between calls.
 */
#include "CommonSrc3/_common/desktop/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <thread>

extern char** environ;

namespace desktop_opener {

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The link as it may appear in a log line: control bytes and anything past
// ASCII become "?", and a long one is cut.
std::string printable(const std::string& url) {
    std::string out;
    for (char c : url.substr(0, 200)) {
        unsigned char u = static_cast<unsigned char>(c);
        out.push_back(u >= 0x20 && u < 0x7f ? c : '?');
    }
    return out;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    // Length of the matched scheme. A link no longer than that has no target and is refused:
    // "mailto:" has size 7 and rest 7.
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (startsWithNoCase(url, "mailto:")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() == rest) {
        return false;
    }
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        // Unlike printable, this bound shuts out the blank 0x20 as well, so a blank must arrive as
        // "%20".
        if (u <= 0x20 || u >= 0x7f) {
            return false;
        }
        switch (c) {
            case '"':
            case '\'':
            case '`':
            case '<':
            case '>':
            case '{':
            case '}':
            case '|':
            case '\\':
            case '^':
                return false;
            default:
                break;
        }
    }
    return true;
}

bool open(const std::string& url, const Spawner& spawn) {
    if (!isOpenableUrl(url)) {
        std::fprintf(stderr, "openIntent: refused \"%s\": only http, https and mailto links are opened\n",
                     printable(url).c_str());
        return false;
    }
    // Calling an empty std::function would throw, so a missing spawner is tested first and counts
    // as a failed start.
    if (!spawn || !spawn({"xdg-open", url})) {
        std::fprintf(stderr, "openIntent: could not start xdg-open for \"%s\"\n", printable(url).c_str());
        return false;
    }
    return true;
}

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    // The extra slot is for the null pointer that must end the list. The other entries point into
    // the strings of `argv`, which must stay unchanged until posix_spawnp returns.
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    // The opener hands the link to the browser and exits; reaping it keeps
    // no zombie behind without blocking the frame.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended; only that error is retried.
        // `pid` is captured by value because the thread outlives this function.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace desktop_opener
