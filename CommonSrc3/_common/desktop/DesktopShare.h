// The desktop's form of the share sheet: the shared picture is kept in the
// user's pictures folder, under a name that never replaces an earlier one.
#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

namespace desktop_share {

// Where the variables come from; nullptr for one that is not set.
using Env = std::function<const char*(const char*)>;

// The XDG pictures directory, ending with "/": XDG_PICTURES_DIR from the
// environment or from user-dirs.dirs (under XDG_CONFIG_HOME, else
// ~/.config), with "$HOME" expanded; else ~/Pictures/. "" without a home.
std::string picturesDir(const Env& env);
// The same for the documents directory (XDG_DOCUMENTS_DIR, else ~/Documents/).
std::string documentsDir(const Env& env);

// Creates the first free one of stem + suffix, stem + "-2" + suffix, ...
// (an existing file is never opened, so never replaced), lets `fill` write
// it through the open descriptor, and forces it to the disk. The path, or ""
// when no name was free, the file could not be made or `fill` failed (the
// half-written file is removed then).
std::string createNumbered(const std::string& stem, const std::string& suffix,
                           const std::function<bool(int)>& fill);

// Writes all `size` bytes at `data` to `fd`, through short writes and
// interruptions; false on an error.
bool writeAll(int fd, const char* data, std::size_t size);

// Copies the picture into folder + "Bridgeline/" as
// "Bridgeline-YYYYMMDD-HHMMSS.png" (local time of `now`), adding "-2", "-3"
// ... when that name is taken. The path written, or "" when the picture
// could not be read or written (nothing is left behind then).
std::string keepPicture(const std::string& source, const std::string& folder, std::time_t now);

// The folder of a kept picture as the player is told it: the folder alone,
// ending with "/", and "~" for the home folder. The file's name of dates and
// digits is left out: the toast would break it across lines, and the folder
// is what the player goes to.
std::string shownFolder(const std::string& kept, const Env& env);

}  // namespace desktop_share
