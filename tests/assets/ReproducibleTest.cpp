// The tool writes the same bytes on every run, so a clean build ships the
// same resources as the last one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/assets/AssetFiles.h"

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int runTool(const std::string& outDir) {
    pid_t pid = fork();
    if (pid == 0) {
        execl(QZ_ASSETS_TOOL, QZ_ASSETS_TOOL, outDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AssetTool, WritesTheSameBytesAsTheBuild) {
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("qz_assets_" + std::to_string(getpid()));
    std::filesystem::remove_all(out);
    ASSERT_EQ(runTool(out.string()), 0);
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        std::filesystem::path rel = std::filesystem::relative(entry.path(), out);
        std::filesystem::path shipped = std::filesystem::path(assets_test::resourcesDir()) / rel;
        ASSERT_TRUE(std::filesystem::exists(shipped)) << rel;
        EXPECT_EQ(readAll(entry.path()), readAll(shipped)) << rel;
        ++compared;
    }
    // sheet and its list, 4 pictures, effect and texture, 8 icons, the
    // browser build's 5, 33 sounds
    EXPECT_EQ(compared, 54);
    std::filesystem::remove_all(out);
}

}  // namespace
