// A resource folder of the test's own for the localisation tests, and a
// manager that reads from it with a device language the test sets.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "CommonSrc3/_common/LocalizeManager.h"
#include "engine/platform/FileAccess.h"
#include "tests/platform/FileTestSupport.h"

namespace l10n_test {

// Resources live in `dir`; a name that is not there resolves to "".
class FolderFiles : public qz::FileAccess {
  public:
    explicit FolderFiles(std::string dir) : dir_(std::move(dir)) {}
    std::string fullPathForFilename(const std::string& filename) const override {
        std::error_code ec;
        const std::string path = dir_ + filename;
        return std::filesystem::is_regular_file(path, ec) ? path : std::string();
    }
    std::string getWritablePath() const override { return dir_; }

  private:
    std::string dir_;
};

struct Rig {
    qz::testing::TempDir tmp;
    FolderFiles files{tmp.path()};
    std::string deviceCode = "en";

    // Writes a resource, creating its folders.
    void put(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(tmp.file(name)).parent_path());
        qz::testing::writeText(tmp.file(name), text);
    }
    void putCommon(const std::string& code, const std::string& text) {
        put(LocalizeManager::kCommonFilePrefix + code, text);
    }
    void putGame(const std::string& code, const std::string& text) {
        put(LocalizeManager::kGameFilePrefix + code, text);
    }
    std::unique_ptr<LocalizeManager> make() {
        LocalizeManager::Services services;
        services.files = &files;
        services.deviceLanguageCode = [this] { return deviceCode; };
        return std::make_unique<LocalizeManager>(std::move(services));
    }
};

}  // namespace l10n_test
