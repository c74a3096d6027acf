// The desktop's place for progress files: the player's documents folder,
// where a file manager finds them. An export never replaces an earlier file;
// an import takes the newest.
#pragma once

#include <string>

#include "CommonSrc3/_common/desktop/DesktopShare.h"

namespace desktop_progress {

// The names the game gives its progress files: this prefix, the date, ".json".
inline constexpr const char* kNamePrefix = "Bridgeline-progress-";
inline constexpr const char* kNameSuffix = ".json";

// The documents folder, or `fallback` (the data folder) without a home.
std::string folder(const desktop_share::Env& env, const std::string& fallback);

// Writes `text` into `dir` (made when missing) as `name`, or with "-2",
// "-3" ... before its extension when that is taken. The path written, or ""
// (nothing left behind) when it could not be written.
std::string keep(const std::string& dir, const std::string& name, const std::string& text);

// The most recently changed regular file of `dir` named as the game names
// its progress files; "" when there is none.
std::string newest(const std::string& dir);

}  // namespace desktop_progress
