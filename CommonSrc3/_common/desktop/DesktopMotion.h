// The desktop's own reduced-motion setting, read once at start. GNOME keeps
// it as org.gnome.desktop.interface enable-animations; it is read through
// "gsettings" started directly (no shell), its output captured and the wait
// kept short, so a desktop without it simply gives no answer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop_motion {

// Runs argv[0] (looked up in PATH) with the given arguments and returns what
// it wrote on its standard output, or nothing when it could not be started,
// failed, or did not finish in time.
using CommandRunner = std::function<std::optional<std::string>(const std::vector<std::string>& argv)>;

// The reduced-motion preference in gsettings' answer for enable-animations:
// "true" (animations on) is no, "false" is yes; anything else, no answer.
std::optional<bool> parseEnableAnimations(std::string_view output);

// Asks the desktop through `run`; no answer where the desktop has none.
std::optional<bool> systemReducedMotion(const CommandRunner& run);

// posix_spawnp without a shell, stdout through a pipe, the child killed and
// reaped when it takes longer than `timeoutMs`.
std::optional<std::string> runCommand(const std::vector<std::string>& argv, int timeoutMs);

}  // namespace desktop_motion
