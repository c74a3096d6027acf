// The browser's form of the HTTP client: requests go through the page's fetch
// (emscripten_fetch), which answers on the main thread between frames; the
// answer is still handed over through the poster, at the next frame, as on
// the desktop. The browser follows redirects itself and enforces its own
// rules on other sites (CORS); only http and https leave the game.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/media/HttpClient.h"

namespace qz {

namespace {

struct WebJob {
    HttpRequest request;
    HttpCallback onDone;
    HttpClient::Poster poster;
    // Cleared when the client goes: its answers are dropped then.
    std::shared_ptr<bool> alive;
    std::vector<std::string> headerStrings;
    std::vector<const char*> headerPointers;
};

bool allowedScheme(const std::string& url) {
    std::string head = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

const char* methodName(HttpRequest::Method method) {
    switch (method) {
        case HttpRequest::Method::Post:
            return "POST";
        case HttpRequest::Method::Put:
            return "PUT";
        case HttpRequest::Method::Delete:
            return "DELETE";
        case HttpRequest::Method::Get:
            break;
    }
    return "GET";
}

void deliver(std::unique_ptr<WebJob> job, HttpResponse response) {
    if (!*job->alive || !job->onDone || !job->poster) {
        return;
    }
    job->poster([cb = std::move(job->onDone), r = std::move(response)] { cb(r); });
}

void completed(emscripten_fetch_t* fetch) {
    std::unique_ptr<WebJob> job(static_cast<WebJob*>(fetch->userData));
    HttpResponse response;
    response.tag = job->request.tag;
    response.responseCode = fetch->status;
    if (fetch->numBytes > job->request.maxBodyBytes) {
        response.error = "the answer is longer than " + std::to_string(job->request.maxBodyBytes) + " bytes";
    } else if (fetch->status == 0) {
        response.error = "no answer arrived";
    } else {
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        response.succeeded = fetch->status >= 200 && fetch->status < 300;
        if (!response.succeeded) {
            response.error = fetch->statusText;
        }
    }
    emscripten_fetch_close(fetch);
    deliver(std::move(job), std::move(response));
}

// Headers of the request as the fetch attributes want them: name and value
// pairs, ended by a null pointer.
void splitHeaders(WebJob& job) {
    for (const std::string& line : job.request.headers) {
        const std::string::size_type colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string value = line.substr(colon + 1);
        value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
        job.headerStrings.push_back(line.substr(0, colon));
        job.headerStrings.push_back(std::move(value));
    }
    for (const std::string& s : job.headerStrings) {
        job.headerPointers.push_back(s.c_str());
    }
    job.headerPointers.push_back(nullptr);
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient* instance = new HttpClient([](std::function<void()> done) {
        Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(done));
    });
    return instance;
}

HttpClient::HttpClient(Poster poster) : poster_(std::move(poster)) {}

// Answers still on their way are dropped without a callback, as the
// desktop's queued requests are.
HttpClient::~HttpClient() {
    *alive_ = false;
}

void HttpClient::send(HttpRequest request, HttpCallback onDone) {
    auto job = std::make_unique<WebJob>();
    job->request = std::move(request);
    job->onDone = std::move(onDone);
    job->poster = poster_;
    job->alive = alive_;
    if (!allowedScheme(job->request.url)) {
        HttpResponse refused;
        refused.tag = job->request.tag;
        refused.error = "only http and https are allowed";
        deliver(std::move(job), std::move(refused));
        return;
    }
    splitHeaders(*job);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, methodName(job->request.method), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, job->request.timeoutSeconds)) * 1000UL;
    attr.requestHeaders = job->headerPointers.data();
    if (job->request.method != HttpRequest::Method::Get) {
        attr.requestData = job->request.body.data();
        attr.requestDataSize = job->request.body.size();
    }
    attr.onsuccess = completed;
    attr.onerror = completed;
    const std::string url = job->request.url;
    attr.userData = job.release();
    emscripten_fetch(&attr, url.c_str());
}

HttpResponse HttpClient::perform(const HttpRequest& request, const std::atomic<bool>*) {
    // The page's main thread may not wait for the network.
    HttpResponse response;
    response.tag = request.tag;
    response.error = "a waiting request is not available in the browser";
    return response;
}

void HttpClient::run() {}

}  // namespace qz
