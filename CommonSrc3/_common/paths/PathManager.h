// The game's writable folders, all under the engine's writable directory W:
// W + "document/" for the stores, its "config/" folder for the player state,
// W + "cache/" for throw-away files, and an external root shared by the
// publisher's applications.
#pragma once

#include <string>

#include "CommonSrc3/_common/util/Singleton.h"

class PathManager : public Singleton<PathManager> {
  public:
    // W + "document/" + sub (sub may be null). The document folder is created
    // when missing, and so is sub when it names a folder (ends with "/").
    std::string getDocumentPath(const char* sub = nullptr);
    // W + "cache/" + sub, created the same way.
    std::string getCachePath(const char* sub = nullptr);
    // W + "document/config/", created when missing.
    std::string getConfigPath();
    // The external root + sub, created the same way. Until the host sets a
    // root, it is the desktop's data directory (desktopDataHome), where the
    // publisher's games share a folder.
    std::string getSDCardPath(const char* sub = nullptr);
    // XDG_DATA_HOME when absolute, else ~/.local/share/, ending with "/".
    static std::string desktopDataHome();
    // Stores the external root, appending "/" when it has none.
    void setSDCardPath(std::string path);

    bool isExist(const std::string& path);
    // Creates the folder and any missing parents (mode 0777 before umask).
    // Refuses to create a folder directly under the file-system root.
    bool createFolder(std::string& path);
    // Deletes the folder with everything in it; 0, or -1 / the failing call's
    // result. Symbolic links are removed, never followed.
    int removeFolder(std::string path);

  private:
    std::string underWritable(const char* folder, const char* sub);

    std::string externalRoot;
};
