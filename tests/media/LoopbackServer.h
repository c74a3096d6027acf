// A tiny HTTP server on 127.0.0.1 for the client's tests: it answers each
// connection with the configured status and body (or never answers, for the
// timeout case), optionally redirecting, and records what it was sent.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One background thread accepts connections and handles them one after another, so a connection
// holds up the next until it is closed. The test and that thread share requests_ under mutex_ and
// the atomic stop_. The reply, location and port are settled before the thread starts and are not
// written afterwards, so they need no lock.
class LoopbackServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        bool silent = false;  // accept, read, never answer
    };

    // A `location` is sent as a Location header; "SELF" points back here.
    explicit LoopbackServer(Reply reply, std::string location = "")
        : reply_(std::move(reply)), location_(std::move(location)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the kernel pick a free port, so servers running at the same time do not
        // collide; getsockname below reads back which one it was.
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because serve() uses fd_ and port_ as soon as it runs.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // The flag has to be set before the join, or the join would wait for loops that never end.
        // The listening socket is closed only after the join, when the thread can no longer poll
        // it.
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The raw requests received so far (head and body).
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

  private:
    // Polls in 20 ms slices so that a stop request is noticed soon even when nothing arrives.
    // Gives false on a stop or a poll error.
    static bool waitReadable(int fd, const std::atomic<bool>& stop) {
        pollfd p{fd, POLLIN, 0};
        while (!stop) {
            int r = poll(&p, 1, 20);
            if (r > 0)
                return true;
            if (r < 0)
                return false;
        }
        return false;
    }

    void serve() {
        while (waitReadable(fd_, stop_)) {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0)
                continue;
            std::string data;
            char buf[4096];
            // npos means that the end of the head has not been seen yet, so the total size is
            // still unknown.
            std::size_t want = std::string::npos;
            while (waitReadable(c, stop_)) {
                ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                data.append(buf, static_cast<std::size_t>(n));
                std::size_t head = data.find("\r\n\r\n");
                if (head != std::string::npos && want == std::string::npos) {
                    // Only a Content-Length inside the head counts, and 16 is the length of that
                    // search text. With the blank line found at 50 and a length of 5, want becomes
                    // 50 + 4 + 5 = 59 bytes.
                    std::size_t cl = data.find("Content-Length: ");
                    std::size_t length =
                        cl != std::string::npos && cl < head ? std::atoi(data.c_str() + cl + 16) : 0;
                    want = head + 4 + length;
                }
                if (want != std::string::npos && data.size() >= want)
                    break;
            }
            {
                // Recorded before the answer goes out, so a client that has its answer already
                // finds its request in requests().
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(data);
            }
            // Holds the connection open until the destructor sets stop_; no other connection is
            // served meanwhile.
            if (reply_.silent) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else {
                std::string location = location_ == "SELF" ? url("/again") : location_;
                std::string out = "HTTP/1.1 " + std::to_string(reply_.status) +
                                  " X\r\nContent-Length: " + std::to_string(reply_.body.size()) +
                                  (location.empty() ? "" : "\r\nLocation: " + location) +
                                  "\r\nConnection: close\r\n\r\n" + reply_.body;
                ssize_t sent = write(c, out.data(), out.size());
                (void)sent;
            }
            close(c);
        }
    }

    Reply reply_;
    std::string location_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};
