/*
 * Checks which links go to the desktop's opener program and how they reach it. The table test
 * passes in a starter that only records its argument list, so no program runs. The later tests use
 * spawnDetached itself, first with a program that does not exist, then with a script put first on
 * PATH that writes down what it was given.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CommonSrc3/_common/desktop/DesktopOpener.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::testing::readText;
using qz::testing::TempDir;
using qz::testing::writeText;

TEST(DesktopOpener, OpensOnlyWebAndMailLinks) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Capitals in the scheme are accepted, and so are ?, &, = and ; in the link. A single
    // backquote, blank, double quote, bar or line break spoils an otherwise good https link.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game&hl=en", true},
        {"HTTP://example.com/a;b=c", true},
        {"mailto:help@example.com?subject=Bridgeline", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"https://", false},
        {"$(touch /tmp/qz-pwned)", false},
        {"https://example.com/`id`", false},
        {"https://example.com/ rm -rf ~", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/a|b", false},
        {"https://example.com/\nsecond", false},
        {"-e https://example.com/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> started;
        bool opened = desktop_opener::open(c.url, [&](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
        EXPECT_EQ(opened, c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(started.size(), 1u) << c.url;
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            // A false result alone would not show that the starter was left uncalled.
            EXPECT_TRUE(started.empty()) << c.url;
        }
    }
}

TEST(DesktopOpener, OpenerThatCannotStartIsAFailure) {
    EXPECT_FALSE(
        desktop_opener::open("https://example.com/", [](const std::vector<std::string>&) { return false; }));
    EXPECT_FALSE(desktop_opener::spawnDetached({"qz-no-such-program-anywhere"}));
    EXPECT_FALSE(desktop_opener::spawnDetached({}));
}

// The link reaches a real program as one argument, byte for byte: characters
// a shell would act on stay inert because no shell is started.
TEST(DesktopOpener, RealOpenerGetsTheLinkAsOneArgument) {
    TempDir dir;
    const std::string script = dir.file("xdg-open");
    const std::string out = dir.file("args.txt");
    // The script writes the argument count and each argument, a bar after each. The mv makes
    // args.txt appear only once complete, because the wait below checks for nothing but its
    // existence.
    writeText(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + out + ".tmp\"\nmv \"" + out +
                          ".tmp\" \"" + out + "\"\n");
    ::chmod(script.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (dir.path() + ":" + savedPath).c_str(), 1);

    const std::string url = "https://example.com/?q=a&b=$HOME;c=*";
    EXPECT_TRUE(desktop_opener::open(url, desktop_opener::spawnDetached));
    ::setenv("PATH", savedPath.c_str(), 1);

    // The opener runs on its own, so wait up to 200 times 10 ms, two seconds in all.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(readText(out), "1|" + url + "|");
}

}  // namespace
