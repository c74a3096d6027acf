// Points the engine's writable directory and its user-default store at a fresh
// temporary directory for the life of the object, so that store tests never
// touch the player's real files; both go back to their defaults afterwards.
#pragma once

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/FileTestSupport.h"

namespace qz::testing {

class PlatformSandbox {
  public:
    PlatformSandbox() {
        FileUtils::getInstance()->setWritablePath(dir_.file("data"));
        UserDefault::getInstance()->setFilePath(writable() + UserDefault::kFileName);
    }
    ~PlatformSandbox() {
        FileUtils::getInstance()->setWritablePath("");
        UserDefault::getInstance()->setFilePath(dir_.file("unused.xml"));
    }
    PlatformSandbox(const PlatformSandbox&) = delete;
    PlatformSandbox& operator=(const PlatformSandbox&) = delete;

    // The writable directory, ending with "/".
    std::string writable() const { return FileUtils::getInstance()->getWritablePath(); }
    std::string document(const std::string& name = "") const { return writable() + "document/" + name; }
    const TempDir& dir() const { return dir_; }

  private:
    TempDir dir_;
};

}  // namespace qz::testing
