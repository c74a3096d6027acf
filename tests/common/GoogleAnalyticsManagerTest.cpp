/*
 * Sends analytics hits over HTTP to a server on the loopback interface and checks the request text
 * and the callbacks. A send call answers at once whether a request was started; the result comes
 * later. The HTTP client passes each completion to a lambda that queues it, and waitForAnswers()
 * runs the queue on the test's thread. The callbacks' effects and the server's requests are
 * therefore read after that call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CommonSrc3/_common/GoogleAnalyticsManager.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "CommonSrc3/_common/paths/PathManager.h"
#include "engine/media/HttpClient.h"
#include "tests/common/HostFakes.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using host_test::InstalledHost;
using host_test::LoopbackHttpServer;

// The order of the members matters: mutex and completions are declared before http, so they
// outlive the client that queues into them, and analytics, which is given the client's address, is
// destroyed before it.
class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest()
        : http([this](std::function<void()> done) {
              // Completions may arrive on another thread than the one that waits for them, so both
              // sides take the lock.
              std::lock_guard<std::mutex> lock(mutex);
              completions.push_back(std::move(done));
          }) {
        host.userAgent = "Bridgeline/0.1.0 (Linux x86_64)";
        analytics.setServices({"UA-1234-5", "Bridgeline", server.url("/collect"), &http});
    }

    // Runs the completions of `count` answered requests, as the main thread would.
    void waitForAnswers(std::size_t count) {
        // Polls every 10 ms for about five seconds at most. The lock is released before each
        // sleep, or no completion could be added.
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (completions.size() >= count) {
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Takes the whole list under the lock and runs it after the lock is released, so a
            // completion that leads to another one being queued does not block on the mutex.
            now.swap(completions);
        }
        // A wait that ran out shows up here as too few, and a request the test did not expect as
        // too many.
        ASSERT_EQ(now.size(), count);
        for (auto& done : now) {
            done();
        }
    }

    static std::string bodyOf(const std::string& request) {
        // The headers end at the first empty line. The 4 skips its two line breaks, and a request
        // without one gives an empty body.
        std::size_t end = request.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : request.substr(end + 4);
    }

    InstalledHost host;
    LoopbackHttpServer server;
    std::mutex mutex;
    std::vector<std::function<void()>> completions;
    qz::HttpClient http;
    GoogleAnalyticsManager analytics;
};

TEST_F(AnalyticsTest, ScreenViewIsPostedWithItsFieldsInKeyOrderAndBlanksEncoded) {
    std::vector<std::string> sent;
    ASSERT_TRUE(analytics.sendScreenviewHit(
        "client-1", "VRAX:PLAY:LV:Cross 7x7",
        [&](std::string tid, std::string cid, std::string type) {
            sent = {tid, cid, type};
        },
        nullptr));
    waitForAnswers(1);

    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    // rfind with position 0 can match at the very start only, so this checks how the request
    // begins.
    EXPECT_EQ(request.rfind("POST /collect HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nUser-Agent: Bridgeline/0.1.0 (Linux x86_64)\r\n"), std::string::npos)
        << request;
    // A field with no value is still sent, as "aid=" shows, and the blank in the screen name
    // becomes %20 and not a plus sign.
    EXPECT_EQ(
        bodyOf(request),
        "aid=&an=Bridgeline&av=1.0&cd=VRAX:PLAY:LV:Cross%207x7&cid=client-1&t=screenview&tid=UA-1234-5&v=1");
    EXPECT_EQ(sent, (std::vector<std::string>{"UA-1234-5", "client-1", "screenview"}));
}

TEST_F(AnalyticsTest, EventCarriesLabelAndValueOnlyWithALabel) {
    ASSERT_TRUE(analytics.sendEventTracking("c", "play", "clear", "pack 3", 42, nullptr, nullptr));
    // The value 42 is passed here too, but without a label neither el nor ev is sent.
    ASSERT_TRUE(analytics.sendEventTracking("c", "play", "start", "", 42, nullptr, nullptr));
    // An empty category is refused before any request is made, which is why two answers are
    // awaited and not three.
    EXPECT_FALSE(analytics.sendEventTracking("c", "", "start", "", 0, nullptr, nullptr));
    waitForAnswers(2);
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(bodyOf(server.requests()[0]),
              "cid=c&ea=clear&ec=play&el=pack%203&ev=42&t=event&tid=UA-1234-5&v=1");
    EXPECT_EQ(bodyOf(server.requests()[1]), "cid=c&ea=start&ec=play&t=event&tid=UA-1234-5&v=1");
}

TEST_F(AnalyticsTest, WithoutATrackingIdNothingIsEverSent) {
    // Replaces the fixture's services with the same ones minus the tracking id.
    analytics.setServices({"", "Bridgeline", server.url("/collect"), &http});
    EXPECT_FALSE(analytics.sendScreenviewHit("c", "VRAX:MAIN", nullptr, nullptr));
    EXPECT_FALSE(analytics.sendEventTracking("c", "a", "b", "c", 1, nullptr, nullptr));
    EXPECT_FALSE(
        GoogleAnalyticsManager().sendScreenviewHit("c", "VRAX:MAIN", nullptr, nullptr));  // build default

    // The server does answer: a hit with a tracking id is its first connection.
    analytics.setServices({"UA-1", "Bridgeline", server.url("/collect"), &http});
    // An empty screen name is refused even with a tracking id. The single connection counted at
    // the end therefore belongs to the hit after this one, and none of the refused calls reached
    // the server.
    EXPECT_FALSE(analytics.sendScreenviewHit("c", "", nullptr, nullptr));
    ASSERT_TRUE(analytics.sendScreenviewHit("c", "VRAX:MAIN", nullptr, nullptr));
    waitForAnswers(1);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(AnalyticsTest, EmptyClientIdIsReplacedByTheDeviceId) {
    qz::testing::TempDir root;
    // Points the shared path manager at a temporary directory for this test and supplies a fixed
    // device id, so the expected text is known.
    PathManager::getInstance()->setSDCardPath(root.path());
    PlatformManager::getInstance()->setIdentity({[] { return std::string("device-7"); }, nullptr});
    ASSERT_TRUE(analytics.sendScreenviewHit("", "VRAX:MAIN", nullptr, nullptr));
    waitForAnswers(1);
    // The ampersands on both sides make sure that the whole value matches and not just a part of
    // it.
    EXPECT_NE(bodyOf(server.requests()[0]).find("&cid=device-7&"), std::string::npos);
    // Both managers outlive the test, while root goes away with it, so the settings are put back
    // by hand.
    PathManager::getInstance()->setSDCardPath(PathManager::desktopDataHome());
    PlatformManager::getInstance()->setIdentity({});
}

TEST_F(AnalyticsTest, RefusedHitReachesOnFailed) {
    // This server answers with status 500. The send still returns true, since the request did go
    // out, and the refusal arrives through the failure callback alone.
    LoopbackHttpServer refusing(500);
    analytics.setServices({"UA-1", "Bridgeline", refusing.url("/collect"), &http});
    int failed = 0, sent = 0;
    ASSERT_TRUE(analytics.sendScreenviewHit(
        "c", "VRAX:MAIN", [&](std::string, std::string, std::string) { ++sent; }, [&] { ++failed; }));
    waitForAnswers(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(sent, 0);
}

}  // namespace
