// The asynchronous HTTP client: requests are sent one after another on a
// worker thread by libcurl; each completion is handed back to the main thread
// through the poster (the scheduler's queue of functions run at the next
// frame), so callbacks never run on the worker. HTTPS verifies the peer's
// certificate and host name; only http and https are allowed, redirects
// included.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qz {

struct HttpRequest {
    enum class Method { Get, Post, Put, Delete };
    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 30;  // the whole transfer
    // A longer answer is abandoned as a failure, so a faulty or hostile
    // server cannot fill the memory.
    std::size_t maxBodyBytes = std::size_t{8} << 20;
    std::string tag;  // handed back in the response
};

struct HttpResponse {
    // The transfer completed and the server answered with a 2xx status.
    bool succeeded = false;
    long responseCode = 0;  // 0 when no answer arrived
    std::string body;
    std::string error;  // libcurl's message when the transfer failed
    std::string tag;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
  public:
    using Poster = std::function<void(std::function<void()>)>;

    // The process-wide client; completions go through the director's
    // scheduler to the main thread.
    static HttpClient* getInstance();

    explicit HttpClient(Poster poster);
    // Stops the worker: the transfer in progress is aborted and requests
    // still queued are dropped without a callback.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request and returns at once; safe from any thread.
    void send(HttpRequest request, HttpCallback onDone);

    // Performs one request on the calling thread (the worker's step).
    static HttpResponse perform(const HttpRequest& request, const std::atomic<bool>* abort = nullptr);

  private:
    struct Job {
        HttpRequest request;
        HttpCallback onDone;
    };
    void run();

    Poster poster_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
    // The browser's form has no worker: its answers arrive after the client
    // may be gone and look here first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qz
