// The level data store: the shipped, encrypted level file "bridge.bin",
// copied afresh to the writable directory at every start and read from there.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "data/dbBaseClass.h"
#include "engine/platform/FileAccess.h"

class gameDataDatabaseManager : public dbBaseClass {
  public:
    // The single instance, created and initialised on the first call and
    // never destroyed.
    static gameDataDatabaseManager* sharedManager();

    // Where init() finds the resource and the writable directory. The
    // application passes the engine's file utilities; tests a temporary
    // layout. Not owned; null (the default) leaves the store closed. When the
    // shared store already exists it is opened again with the new access.
    static void setFileAccess(qz::FileAccess* access);

    // Copies the resource to the writable directory and opens the copy; opens
    // the resource itself when the copy cannot be written completely. Leaves
    // the store closed when there is no file access or no readable resource.
    // Safe to call again: it closes and re-opens.
    void init();

    // The decrypted `data` and `data2` of level row (gtype, num), in that
    // order; empty when the row is missing, a column is NULL or the store is
    // closed.
    std::vector<std::string> getDataWithType(int gtype, int num);

    // Path of the database opened by the last init(), "" when closed.
    const std::string& openedPath() const { return openedPath_; }

    static constexpr const char* kLevelFileName = "bridge.bin";

  private:
    gameDataDatabaseManager() = default;

    std::string openedPath_;
};
