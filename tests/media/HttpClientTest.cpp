// The asynchronous client against a server started by the test on the
// loopback interface: no network is needed.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/media/HttpClient.h"
#include "tests/media/LoopbackServer.h"

namespace {

// Stands in for the scheduler's main-thread queue: completions wait here
// until the test thread (the "main thread") drains them.
class MainQueue {
  public:
    // The returned function captures this queue by pointer, so the queue has to outlive any client
    // that may still post. The tests declare the queue before the client, and reverse destruction
    // order then ends the client first.
    qz::HttpClient::Poster poster() {
        return [this](std::function<void()> f) {
            std::lock_guard<std::mutex> lock(m_);
            q_.push_back(std::move(f));
            cv_.notify_all();
        };
    }
    // Waits for one posted completion and runs it here.
    bool runOne(std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        std::function<void()> f;
        {
            std::unique_lock<std::mutex> lock(m_);
            // The predicate covers a completion posted before the wait began as well as spurious
            // wakeups. On timeout nothing is run and the queue is left as it was.
            if (!cv_.wait_for(lock, limit, [this] { return !q_.empty(); }))
                return false;
            f = std::move(q_.front());
            q_.erase(q_.begin());
        }
        // Run after the lock is released: a completion that posted again would otherwise block on
        // the mutex this thread already holds.
        f();
        return true;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::function<void()>> q_;
};

TEST(HttpClient, GetCompletesOnTheMainThreadWithTheBody) {
    LoopbackServer server({200, "hello", false});
    MainQueue main;
    qz::HttpClient client(main.poster());
    qz::HttpResponse got;
    std::thread::id ranOn;
    bool done = false;
    qz::HttpRequest req;
    req.url = server.url("/ping");
    req.tag = "ping";
    client.send(req, [&](const qz::HttpResponse& r) {
        got = r;
        ranOn = std::this_thread::get_id();
        done = true;
    });
    // Holds even if the transfer has already finished, because the completion stays queued until
    // runOne. Only this thread writes the flag, so it needs no lock.
    EXPECT_FALSE(done);  // never called from the worker
    ASSERT_TRUE(main.runOne());
    ASSERT_TRUE(done);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(got.succeeded);
    EXPECT_EQ(got.responseCode, 200);
    EXPECT_EQ(got.body, "hello");
    EXPECT_EQ(got.tag, "ping");
    ASSERT_EQ(server.requests().size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test: 0 on a
    // match, npos otherwise.
    EXPECT_EQ(server.requests()[0].rfind("GET /ping HTTP/1.1\r\n", 0), 0u);
}

TEST(HttpClient, PostSendsHeadersAndBody) {
    LoopbackServer server({200, "", false});
    MainQueue main;
    qz::HttpClient client(main.poster());
    qz::HttpRequest req;
    req.method = qz::HttpRequest::Method::Post;
    req.url = server.url("/collect");
    req.headers = {"User-Agent: qz-test/1.0"};
    req.body = "v=1&t=screenview&cd=MAIN%20MENU";
    client.send(req, [](const qz::HttpResponse&) {});
    ASSERT_TRUE(main.runOne());
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string raw = server.requests()[0];
    EXPECT_EQ(raw.rfind("POST /collect HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(raw.find("User-Agent: qz-test/1.0\r\n"), std::string::npos);
    // The 4 skips the blank line that ends the headers. Everything after it is compared, so a
    // truncated body or extra trailing bytes would fail.
    EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), req.body);
}

TEST(HttpClient, FailuresAreReportedNotSucceeded) {
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        std::string path;
        long code;
    };
    // A 404 arrives as a complete answer, so its code is reported although the request failed.
    // With no answer there is no status to report, and the code is 0.
    const Case cases[] = {
        {"server error status", {404, "missing", false}, "/nothing", 404},
        {"no answer within the timeout", {200, "", true}, "/slow", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(c.reply);
        MainQueue main;
        qz::HttpClient client(main.poster());
        qz::HttpRequest req;
        req.url = server.url(c.path);
        // Well below the ten seconds runOne waits, so the silent server ends in a reported
        // timeout, not in an empty queue.
        req.timeoutSeconds = 1;
        qz::HttpResponse got;
        // Preset to the opposite of the expected value, so the check below passes only if the
        // callback really delivered a response.
        got.succeeded = true;
        client.send(req, [&](const qz::HttpResponse& r) { got = r; });
        ASSERT_TRUE(main.runOne());
        EXPECT_FALSE(got.succeeded);
        EXPECT_EQ(got.responseCode, c.code);
    }
}

TEST(HttpClient, AnAnswerLongerThanTheLimitIsAFailureWithoutABody) {
    LoopbackServer server({200, std::string(5000, 'x'), false});
    qz::HttpRequest req;
    req.url = server.url("/big");
    req.maxBodyBytes = 1000;
    // perform returns the response directly on this thread, so no queue is involved.
    qz::HttpResponse r = qz::HttpClient::perform(req);
    EXPECT_FALSE(r.succeeded);
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.error.empty());
    req.maxBodyBytes = 5000;  // exactly the limit is fine
    r = qz::HttpClient::perform(req);
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.body.size(), 5000u);
}

TEST(HttpClient, RefusesSchemesOtherThanHttpAndUnreachableHosts) {
    int port = 0;
    {
        LoopbackServer closed({200, "", false});  // a port nobody listens on once it is gone
        // With the prefix cut off, the text begins with the port digits. The number is kept past
        // the block, whose end destroys the server.
        port = std::stoi(closed.url("").substr(std::string("http://127.0.0.1:").size()));
    }
    for (std::string url : {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/"),
                            "http://127.0.0.1:" + std::to_string(port) + "/"}) {
        qz::HttpRequest req;
        req.url = url;
        req.connectTimeoutSeconds = 2;
        qz::HttpResponse r = qz::HttpClient::perform(req);
        EXPECT_FALSE(r.succeeded) << url;
        EXPECT_FALSE(r.error.empty()) << url;
        EXPECT_TRUE(r.body.empty()) << url;
    }
}

TEST(HttpClient, RedirectsAreFollowedALimitedNumberOfTimesAndOnlyToHttp) {
    struct Case {
        const char* what;
        std::string location;
        std::size_t requests;
    };
    const Case cases[] = {
        {"a redirect that never ends", "SELF", 6},  // the first request and five redirects
        {"a redirect to a local file", "file:///etc/hostname", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server({302, "", false}, c.location);
        qz::HttpRequest req;
        req.url = server.url("/start");
        req.timeoutSeconds = 5;
        qz::HttpResponse r = qz::HttpClient::perform(req);
        EXPECT_FALSE(r.succeeded);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
        // The count shows where following stopped: for the file target only the first request
        // reaches the server.
        EXPECT_EQ(server.requests().size(), c.requests);
    }
}

TEST(HttpClient, DestroyingTheClientAbortsAStuckTransferQuickly) {
    LoopbackServer server({200, "", true});
    MainQueue main;
    auto start = std::chrono::steady_clock::now();
    {
        qz::HttpClient client(main.poster());
        qz::HttpRequest req;
        req.url = server.url("/stuck");
        // Far above the ten seconds allowed below, so the test can pass only if destruction cuts
        // the transfer short instead of waiting for its timeout.
        req.timeoutSeconds = 60;
        client.send(req, [](const qz::HttpResponse&) { ADD_FAILURE() << "no callback after shutdown"; });
        while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The queue outlives the client, so a completion posted during shutdown would be found here,
    // run, and trip the failure in the callback.
    EXPECT_FALSE(main.runOne(std::chrono::milliseconds(50)));
}

}  // namespace
