/*
 * Checks that sharing and messaging go to the installed host and fail without one, and that a
 * result callback is passed to the main thread. The fake host records what it is asked to share or
 * open, and the tests compare those records with the text they passed in.
 */
#include <gtest/gtest.h>

#include "CommonSrc3/_common/SnsManager.h"
#include "tests/common/HostFakes.h"

namespace {

using host_test::InstalledHost;
using host_test::MainQueue;

TEST(SnsManager, ShareWithoutAHostShareMethodFails) {
    SnsManager sns;
    EXPECT_FALSE(sns.sendImageShare("t", "m", "/tmp/capture.png"));
    EXPECT_FALSE(sns.availableKakao());
    EXPECT_FALSE(sns.availableLine());
}

TEST(SnsManager, ShareGoesToTheHostsShareSheet) {
    InstalledHost host;
    SnsManager sns;
    // The escaped bytes form one four-byte UTF-8 character, which must reach the host unchanged.
    EXPECT_TRUE(sns.sendImageShare("Bridgeline \xF0\x9F\x8E\x89", "Solved", "/doc/capture.png"));
    EXPECT_EQ(host.calls,
              std::vector<std::string>{"share Bridgeline \xF0\x9F\x8E\x89|Solved|/doc/capture.png"});
}

TEST(SnsManager, AvailabilityByNetwork) {
    InstalledHost host;  // answers true for Line, false for Kakao
    SnsManager sns;
    // The last entry is a negative type, which must be answered with false like other unavailable
    // types.
    const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {2, false}, {3, true},
                                          {4, true}, {5, true},  {6, false}, {-1, false}};
    for (auto [type, available] : cases) {
        EXPECT_EQ(sns.available(type), available) << type;
    }
}

TEST(SnsManager, LineMessageIsOneEncodedText) {
    InstalledHost host;
    SnsManager().sendLine("Bridgeline", "7x7 & done");
    // Title and message are joined by a space and then encoded as one text, so spaces become plus
    // signs and the ampersand becomes %26.
    EXPECT_EQ(host.opened, std::vector<std::string>{"line://msg/text/Bridgeline+7x7+%26+done"});
}

TEST(SnsManager, CallbackRunsOnTheMainThread) {
    MainQueue queue;
    std::vector<bool> results;
    // The temporary manager is destroyed at the end of this statement, before the queue runs, so
    // the queued callback must not depend on it.
    SnsManager().sendCallback([&](bool ok) { results.push_back(ok); }, true);
    EXPECT_TRUE(results.empty());
    queue.run();
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
