/*
 * Parses command-line arguments into a HostOptions record and checks the fields, the defaults and
 * the refusals. Bad input is reported as text in the error field, so tests look there first and
 * then at the values. Options that may be absent carry a flag such as hasSeed or windowGiven,
 * which stays false when the option is missing.
 */
#include <gtest/gtest.h>

#include "engine/app/HostOptions.h"

namespace qz {
namespace {

TEST(HostOptions, ReadsEveryOption) {
    const HostOptions o = parseHostOptions({"--headless", "--frames", "12", "--screenshot", "out.png",
                                            "--data-dir", "d", "--window", "320x480", "--still-background"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.stillBackground);
    EXPECT_FALSE(parseHostOptions({}).stillBackground);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.window, Size(320, 480));
    EXPECT_TRUE(o.windowGiven);
    // Without --window the window finds its own size.
    EXPECT_FALSE(parseHostOptions({}).windowGiven);
}

TEST(HostOptions, LevelAndScript) {
    // The level argument is pack, page and number joined by colons, so "3:1:29" fills three
    // separate fields.
    const HostOptions o = parseHostOptions({"--level", "3:1:29", "--script", "play.txt"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.hasLevel);
    EXPECT_EQ(o.levelPack, 3);
    EXPECT_EQ(o.levelPage, 1);
    EXPECT_EQ(o.levelNumber, 29);
    EXPECT_EQ(o.script, "play.txt");
    EXPECT_FALSE(parseHostOptions({}).hasLevel);
    EXPECT_EQ(parseHostOptions({"--time-attack", "2"}).timeAttack, 2);
    // Without the option timeAttack is -1. The parser refuses "-1" as an argument, so a given
    // value cannot be mistaken for a missing one.
    EXPECT_EQ(parseHostOptions({}).timeAttack, -1);
    EXPECT_FALSE(parseHostOptions({"--time-attack", "-1"}).error.empty());
    EXPECT_FALSE(parseHostOptions({"--time-attack"}).error.empty());
}

TEST(HostOptions, SeedIsOptionalAndUnsigned) {
    EXPECT_FALSE(parseHostOptions({}).hasSeed);
    // The largest 32-bit unsigned value must pass unchanged; 4294967296, one more, is refused
    // below instead of wrapping round to 0.
    const HostOptions o = parseHostOptions({"--seed", "4294967295"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 4294967295u);
    for (const char* bad : {"-1", "4294967296", "7x", ""}) {
        const HostOptions b = parseHostOptions({"--seed", bad});
        EXPECT_FALSE(b.error.empty()) << bad;
        // A refused seed must also leave the flag unset, so code that looks at hasSeed alone does
        // not pick up half-parsed input.
        EXPECT_FALSE(b.hasSeed) << bad;
    }
    EXPECT_FALSE(parseHostOptions({"--seed"}).error.empty());
}

TEST(HostOptions, DatePinsAnExistingDay) {
    EXPECT_FALSE(parseHostOptions({}).hasDate);
    const HostOptions o = parseHostOptions({"--date", "2027-01-04"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.hasDate);
    EXPECT_EQ(formatDay(o.date), "2027-01-04");
    // 2027 is not a leap year, so 29 February is well formed but does not exist. The next two fail
    // on form: a month and day without leading zeros, and another order of parts.
    for (const char* bad : {"2027-02-29", "2027-1-4", "04.01.2027", ""}) {
        const HostOptions b = parseHostOptions({"--date", bad});
        EXPECT_FALSE(b.error.empty()) << bad;
        EXPECT_FALSE(b.hasDate) << bad;
    }
    EXPECT_FALSE(parseHostOptions({"--date"}).error.empty());
}

TEST(HostOptions, ScreenshotAloneRunsOneFrame) {
    // Asking for a picture without a frame count implies one frame; with neither option the count
    // stays 0.
    EXPECT_EQ(parseHostOptions({"--screenshot", "x.png"}).frames, 1);
    EXPECT_EQ(parseHostOptions({}).frames, 0);
}

TEST(HostOptions, RejectsBadInput) {
    // Covers missing values, zero or non-numeric counts, incomplete or overlong sizes, malformed
    // levels and an unknown option. "10x10x" fails for its trailing x, though its start is a valid
    // size.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},          {"--frames", "0"},    {"--frames", "ten"},
        {"--window", "320"},   {"--window", "0x10"}, {"--window", "10x10x"},
        {"--data-dir"},        {"--screenshot", ""}, {"--fly"},
        {"--level"},           {"--level", "1:2"},   {"--level", "1:2:x"},
        {"--level", "-1:0:0"}, {"--script"},         {"--script", ""},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(parseHostOptions(args).error.empty())
            << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}

TEST(HostOptions, HelpListsEveryOption) {
    const std::string help = hostOptionsHelp("bridgeline");
    for (const char* option : {"--headless", "--frames", "--screenshot", "--data-dir", "--window", "--level",
                               "--script", "--seed", "--date", "--still-background", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_TRUE(parseHostOptions({"--help"}).help);
}

}  // namespace
}  // namespace qz
