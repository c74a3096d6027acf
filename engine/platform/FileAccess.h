// What the stores need of the file system: where a shipped resource is and
// where writable data goes. The engine's FileUtils implements it; tests fill
// it with temporary directories.
#pragma once

#include <string>

namespace qz {

class FileAccess {
  public:
    virtual ~FileAccess() = default;
    // Full path of a resource given by its relative name ("bridge.bin",
    // "image/img_common.plist"), or "" when no search path holds it.
    virtual std::string fullPathForFilename(const std::string& filename) const = 0;
    // Writable directory, created when missing, always ending in "/".
    virtual std::string getWritablePath() const = 0;
};

}  // namespace qz
