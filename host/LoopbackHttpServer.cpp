/*
 * Answers HTTP GETs on a loopback port from a table of fixed replies, using one background thread.
 * The constructor binds the socket and starts the thread last; the thread polls, accepts one
 * connection, answers it and closes it before taking the next. Callers on other threads change the
 * routes and read the counters, so those maps are touched only under the mutex. Every wait for
 * input is a short poll that ends early enough to notice the stop flag, which lets the destructor
 * join the thread.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

constexpr int kPollMs = 20;
// Counts only polls that time out, so a silent client is dropped after about 100 of them (2000 /
// 20).
constexpr int kReadBudgetMs = 2000;
constexpr size_t kMaxHeader = 8192;

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// One send may take only part of the data, so it loops on the rest. MSG_NOSIGNAL turns a write to
// a closed connection into an error return; without it SIGPIPE would end the process.
bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

int countOf(const std::map<std::string, int>& counts, const std::string& path) {
    auto it = counts.find(path);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    // Set only once every step has worked, so ok() stays false after a failure. It must also
    // precede the thread, which reads it.
    _listenFd = fd;
    _port = ntohs(address.sin_port);
    _thread = std::thread(&LoopbackHttpServer::serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    _stop = true;
    // Join before closing: the thread still polls this descriptor until it sees the flag.
    if (_thread.joinable()) _thread.join();
    if (_listenFd >= 0) ::close(_listenFd);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackHttpServer::route(const std::string& path, const Reply& reply) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = reply;
}

int LoopbackHttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return countOf(_hits, path);
}

int LoopbackHttpServer::abandoned(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return countOf(_abandoned, path);
}

int LoopbackHttpServer::totalHits() const {
    std::lock_guard<std::mutex> lock(_mutex);
    int total = 0;
    for (const auto& entry : _hits) total += entry.second;
    return total;
}

int LoopbackHttpServer::answered(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return countOf(_answered, path);
}

void LoopbackHttpServer::serve() {
    while (!_stop) {
        pollfd listening{_listenFd, POLLIN, 0};
        if (::poll(&listening, 1, kPollMs) <= 0) continue;
        int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        answer(fd);
        ::close(fd);
    }
}

void LoopbackHttpServer::answer(int fd) {
    std::string head;
    char buffer[1024];
    int waited = 0;
    // Stops at the blank line that ends the headers. The size is checked before each read, so the
    // text can pass kMaxHeader by at most 1023 bytes.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHeader && waited < kReadBudgetMs && !_stop) {
        pollfd reading{fd, POLLIN, 0};
        if (::poll(&reading, 1, kPollMs) <= 0) {
            waited += kPollMs;
            continue;
        }
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        head.append(buffer, static_cast<size_t>(got));
    }
    // "GET <path> HTTP/1.1"
    if (head.compare(0, 4, "GET ") != 0) return;
    const size_t end = head.find(' ', 4);
    if (end == std::string::npos) return;
    const std::string path = head.substr(4, end - 4);

    // Copied under the lock, so the delay below runs without it and route() may replace the entry
    // meanwhile.
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Counted before the delay and for unknown paths too, so a hit may end up neither answered
        // nor abandoned.
        ++_hits[path];
        auto it = _routes.find(path);
        if (it != _routes.end()) {
            reply = it->second;
        } else {
            reply.status = 404;
            reply.body = "no such page";
            reply.contentType = "text/plain";
        }
    }
    // The delay, watching the connection: the client may give up first.
    const auto answerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
    while (std::chrono::steady_clock::now() < answerAt && !_stop) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        // Further bytes from the client are read and dropped; 0 or an error means it has gone.
        if (::recv(fd, buffer, sizeof buffer, 0) <= 0) {
            std::lock_guard<std::mutex> lock(_mutex);
            ++_abandoned[path];
            return;
        }
    }
    if (_stop) return;
    // With a 10-byte body and announcedLength 100, the header says 100 and the client sees the
    // transfer end 90 bytes short.
    const size_t length = reply.announcedLength ? reply.announcedLength : reply.body.size();
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    if (!reply.contentType.empty()) out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n";
    if (!reply.location.empty()) out += "Location: " + reply.location + "\r\n";
    out += "\r\n";
    out += reply.body;
    const bool sent = sendAll(fd, out.data(), out.size());
    ::shutdown(fd, SHUT_WR);
    std::lock_guard<std::mutex> lock(_mutex);
    // Raised after the sending, so a client can hold the whole body a moment before answered()
    // shows it.
    if (sent) ++_answered[path];
}
