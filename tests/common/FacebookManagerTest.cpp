/*
 * Drives the login through a recording host and checks that its answer waits for the main thread,
 * then checks the log of requests sent to friends. In the login tests a map holds the manager's
 * saved flags, a host_natives call plays the host's reply, and queue.run() delivers it to the
 * callback. The request log test uses none of this and works on a file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "CommonSrc3/_common/FacebookManager.h"
#include "CommonSrc3/_common/HostNatives.h"
#include "tests/common/HostFakes.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using host_test::InstalledHost;
using host_test::MainQueue;

class FacebookTest : public ::testing::Test {
  protected:
    FacebookTest() {
        // A missing key gives the fallback without being inserted, so flags.count() can later tell
        // a flag that was never written from one written as false.
        facebook.setServices({[this](const char* key, bool fallback) {
                                  auto it = flags.find(key);
                                  return it == flags.end() ? fallback : it->second;
                              },
                              [this](const char* key, bool value) { flags[key] = value; }});
    }
    // HostEvents is shared by the whole process. Overwriting it here keeps what one test
    // registered out of the next, and happens while the fixture's members still exist.
    ~FacebookTest() override { HostEvents::get() = HostEvents{}; }

    InstalledHost host;
    MainQueue queue;
    std::map<std::string, bool> flags;
    FacebookManager facebook;
    std::vector<bool> results;
};

TEST_F(FacebookTest, AutoLoginOnAFreshInstallationAnswersFalseAndContactsNoOne) {
    facebook.firstAutoLogin([&](bool ok) { results.push_back(ok); });
    // Checked without queue.run(): with no recorded login the answer comes straight from the call.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(facebook.IsLogin());
}

TEST_F(FacebookTest, RecordedLoginLogsInAgainAndTheHostsAnswerArrivesOnTheMainThread) {
    flags["fb_login_succ"] = true;
    facebook.firstAutoLogin([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(host.calls, std::vector<std::string>{"fbLogin"});
    // The join matters: the report is finished by the time results is checked, so an empty list
    // means the answer was queued and not merely late.
    std::thread([] { host_natives::nativeFbLoginSuccess("a", "token-1", "uid-2", "Kim", "e"); }).join();
    EXPECT_TRUE(results.empty());
    queue.run();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(facebook.IsLogin());
    EXPECT_EQ(facebook.getUserName(), "Kim");
    EXPECT_EQ(facebook.getUserID(), "uid-2");
    EXPECT_TRUE(flags["fb_login_succ"]);
}

TEST_F(FacebookTest, FailedLoginReachesTheCallbackOnceWithFalse) {
    facebook.login([&](bool ok) { results.push_back(ok); });
    host_natives::nativeFbLoginFail();
    // A second report for the same login. The callback was used up by the first, so results still
    // holds a single false.
    host_natives::nativeFbLoginFail();
    queue.run();
    EXPECT_EQ(results, std::vector<bool>{false});
    // A failed login writes no flag at all, not even false.
    EXPECT_EQ(flags.count("fb_login_succ"), 0u);
}

TEST(SnsRequestLog, ListForgetsRequestsOlderThanTheWaitingTime) {
    qz::testing::TempDir root;
    snsDBManager log;
    ASSERT_TRUE(log.open(root.file("sns_mgr.bin")));
    // The current time is passed in, so the ages are exact: with a waiting time of 24 hours, a
    // request 25 hours old is out and one an hour old is in.
    const double now = 1766500000.0;
    ASSERT_TRUE(log.successRequest(0, {"old friend", "", 0}, TFB_REQ_INVITE, now - 25 * 3600.0));
    // Quotes and statement text in an id are plain data and must come back unchanged in the list.
    ASSERT_TRUE(
        log.successRequest(0, {"b'; drop table SNS_REQUEST2; --", "", 0}, TFB_REQ_INVITE, now - 3600.0));
    ASSERT_TRUE(log.successRequest(0, {"a", "", 0}, TFB_REQ_INVITE, now - 30 * 3600.0));
    ASSERT_TRUE(log.successRequest(0, {"a", "", 0}, TFB_REQ_INVITE, now - 60.0));  // asked again: updated
    ASSERT_TRUE(log.successRequest(0, {"gift", "", 0}, TFB_REQ_GIFT, now - 30 * 3600.0));

    std::vector<snsFriendData> waiting = log.getNotAvailableRequestList(0, TFB_REQ_INVITE, 24, now);
    // Four invitations went in for three friends. "a" has one row with its later time, "old
    // friend" has expired, and the newest request comes first.
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].id, "a");
    EXPECT_DOUBLE_EQ(waiting[0].requestTime, now - 60.0);
    EXPECT_EQ(waiting[1].id, "b'; drop table SNS_REQUEST2; --");
    EXPECT_TRUE(log.getNotAvailableRequestList(0, TFB_REQ_NONE, 24, now).empty());
    // Other kinds keep their rows until they are asked about.
    EXPECT_EQ(log.getNotAvailableRequestList(0, TFB_REQ_GIFT, 48, now).size(), 1u);
    // The gift is 30 hours old, so it is inside a window of 48 hours and outside one of 24.
    EXPECT_TRUE(log.getNotAvailableRequestList(0, TFB_REQ_GIFT, 24, now).empty());
}

}  // namespace
