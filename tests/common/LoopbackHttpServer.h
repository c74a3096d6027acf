// A one-thread HTTP server on 127.0.0.1 that records every request it is
// sent, byte for byte, and answers each with the status the test chose.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host_test {

// The server thread handles one client at a time, so requests are stored in the order accepted.
// The list is shared with the test's thread under mutex_, while the counter and the stop flag are
// atomic.
class LoopbackHttpServer {
  public:
    explicit LoopbackHttpServer(int status = 200) : status_(status) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port was left at 0, so the system picks a free one and getsockname reads it back. If
        // a step fails, no thread starts and port_ stays 0.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 8) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        // The thread must have ended before the socket it polls is closed. It sees the flag within
        // about 50 ms when idle, later if it is waiting for a client's data.
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_.load(); }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

  private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) {
                continue;
            }
            int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            // Counted before the request is read, so this can be ahead of the number of recorded
            // requests.
            ++connections_;
            std::string request = readRequest(client);
            {
                // Recorded before the answer is written, so a client that has its answer will find
                // its request in requests().
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            std::string answer = "HTTP/1.1 " + std::to_string(status_) +
                                 " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)!::write(client, answer.data(), answer.size());
            ::close(client);
        }
    }

    static std::string readRequest(int client) {
        std::string data;
        char buffer[4096];
        std::size_t wanted = std::string::npos;
        // The wanted size is unknown, and so unlimited, until the blank line after the headers
        // arrives. With that line at offset 100 and a Content-Length of 20, it becomes 100 + 4 +
        // 20 = 124. Two seconds of silence or a closed connection return what has come so far.
        while (data.size() < wanted) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) {
                break;
            }
            ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            data.append(buffer, static_cast<std::size_t>(n));
            std::size_t end = data.find("\r\n\r\n");
            if (end != std::string::npos && wanted == std::string::npos) {
                std::size_t length = 0;
                std::size_t at = data.find("Content-Length: ");
                // A match after the header end belongs to the body and is ignored; the length is
                // then taken as 0. The 16 skipped below is the length of the searched text.
                if (at != std::string::npos && at < end) {
                    length = std::stoul(data.substr(at + 16));
                }
                wanted = end + 4 + length;
            }
        }
        return data;
    }

    int status_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace host_test
