// The engine's file utilities: where shipped resources are found and where
// writable data goes. Resources are looked up in an ordered list of search
// paths; writable data lives in one per-user directory (XDG data home), never
// next to the binary.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/FileAccess.h"

namespace qz {

class FileUtils : public FileAccess {
  public:
    static FileUtils* getInstance();

    // Each entry is kept with a trailing "/"; empty entries are dropped.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute path that exists is returned as it is. A relative name is
    // tried under each search path in order; a name that climbs out of the
    // search path ("../x") is refused. "" when nothing matches.
    std::string fullPathForFilename(const std::string& filename) const override;
    // True for an existing file or folder, given absolute or as a resource name.
    bool isFileExist(const std::string& filename) const;
    // The whole file (absolute path or resource name); empty when unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // The writable directory, created when missing, always ending in "/".
    std::string getWritablePath() const override;
    // Points writable data elsewhere (the host's data directory, tests); an
    // empty path goes back to the per-user default.
    void setWritablePath(const std::string& path);

    // The lists the defaults are made of, read from the environment now.
    static std::vector<std::string> defaultSearchPaths();
    static std::string defaultWritablePath();

    FileUtils();

  private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace qz
