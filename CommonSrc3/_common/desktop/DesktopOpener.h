// Opening links on the desktop: only web pages and e-mail addresses leave the
// game, and they go to the desktop's opener as one argument of a program
// started directly, so no shell ever reads them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace desktop_opener {

// Starts argv[0] (looked up in PATH) with the given arguments and does not
// wait for it; false when it could not be started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

// True for an "http://", "https://" or "mailto:" link (scheme in any case)
// made only of printable ASCII without blanks, quotes, backquotes, angle
// brackets, braces, "|", "\" or "^".
bool isOpenableUrl(const std::string& url);

// Hands an openable link to "xdg-open" through `spawn`; refuses any other
// with a log line on the standard error. True when the opener was started.
bool open(const std::string& url, const Spawner& spawn);

// posix_spawnp without a shell; a detached thread reaps the child.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace desktop_opener
