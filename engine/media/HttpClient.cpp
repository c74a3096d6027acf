/*
 * Carries out HTTP requests with libcurl on a single worker thread. send() appends a job to the
 * queue guarded by mutex_ and wakes the worker; run() takes jobs from the front, gives each to
 * perform(), and passes the response and its callback to the poster. perform() keeps its state in
 * locals, so it can also be called directly from another thread. Shutdown hangs on stopping_: it
 * wakes an idle worker, makes the progress hook abort a running transfer, and is checked once more
 * before a response is posted.
 */
#include "engine/media/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace qz {

namespace {

// Shared by the constructor and perform(): the latter is static and may run before a client
// exists, yet libcurl's global set-up must happen once.
std::once_flag curlInit;

struct Sink {
    std::string* body;
    std::size_t limit;
    bool overflowed = false;
};

// The room left is the limit minus the bytes stored; std::min keeps that unsigned subtraction from
// wrapping below zero. With a limit of 10 and 8 bytes stored the room is 2, so a chunk of 3 is
// refused whole and a chunk of 2 is kept.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* sink = static_cast<Sink*>(target);
    const std::size_t n = size * count;
    if (n > sink->limit - std::min(sink->limit, sink->body->size())) {
        sink->overflowed = true;
        return 0;  // anything but n makes libcurl stop the transfer
    }
    sink->body->append(data, n);
    return n;
}

// libcurl also calls this while no data flows, so a stalled server does not hold up shutdown until
// the timeout. A non-zero result aborts the transfer; a null flag means the caller cannot abort.
int progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(abort);
    return (flag != nullptr && flag->load()) ? 1 : 0;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient* instance = new HttpClient([](std::function<void()> done) {
        Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(done));
    });
    return instance;
}

HttpClient::HttpClient(Poster poster) : poster_(std::move(poster)) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started in the body, once every member is initialised, because run() uses the mutex, the
    // queue and the flag at once.
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        // Setting the flag under the mutex keeps the worker from testing its wait condition,
        // missing the change and sleeping through the notification, which would leave join()
        // waiting for ever.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void HttpClient::send(HttpRequest request, HttpCallback onDone) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_)
            return;
        queue_.push_back({std::move(request), std::move(onDone)});
    }
    wake_.notify_one();
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // The lock is no longer held here, so send() can queue more requests during a long
        // transfer.
        HttpResponse response = perform(job.request, &stopping_);
        if (stopping_)
            return;
        if (job.onDone && poster_) {
            // The closure owns what it needs: it may run after this client is gone.
            poster_([cb = std::move(job.onDone), r = std::move(response)] { cb(r); });
        }
    }
}

HttpResponse HttpClient::perform(const HttpRequest& request, const std::atomic<bool>* abort) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse response;
    response.tag = request.tag;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "cannot create a transfer";
        return response;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    Sink sink{&response.body, request.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // The progress hook is off by default; without this line the abort flag would not be looked
    // at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
    if (headers != nullptr)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    switch (request.method) {
        case HttpRequest::Method::Get:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Method::Post:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // The explicit size lets the body contain zero bytes. libcurl does not copy the data,
            // so the request must stay unchanged until the transfer ends.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            break;
        case HttpRequest::Method::Put:
        case HttpRequest::Method::Delete:
            // Setting POSTFIELDS makes libcurl prepare a POST; the custom word replaces only the
            // method name that is sent.
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST,
                             request.method == HttpRequest::Method::Put ? "PUT" : "DELETE");
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            break;
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
    // Tested before the result code, because a refused chunk also ends as a libcurl write error,
    // whose message would hide the real cause.
    if (sink.overflowed) {
        response.error = "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
        response.body.clear();
    } else if (code != CURLE_OK) {
        response.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    }
    // A 404 that arrives whole gives succeeded false with its body kept and error empty, so
    // callers must look at responseCode as well.
    response.succeeded = code == CURLE_OK && response.responseCode >= 200 && response.responseCode < 300;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace qz
