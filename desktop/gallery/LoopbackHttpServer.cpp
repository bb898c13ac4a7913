/*
 * Answers picture requests from a table of pages on one background thread. The constructor binds
 * the socket and starts serve(), which accepts a connection, lets answer() deal with it and closes
 * it before taking the next, so a delayed page also holds up later requests. The page table and
 * both counters are shared with the caller's thread and are touched only under the mutex.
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
constexpr int kReadBudgetMs = 2000;
// Checked before each read, so a request can end up larger: 8191 bytes plus a full buffer of 1024
// makes 9215.
constexpr size_t kMaxRequest = 8192;

bool sendAll(int fd, const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        // May accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the client into an error result instead of a SIGPIPE.
        const ssize_t sent = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        at += static_cast<size_t>(sent);
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so bind() picks a free one and getsockname() reads it back.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    // Set before the thread starts, because serve() reads it without a lock.
    listenFd = fd;
    port = ntohs(address.sin_port);
    thread = std::thread(&LoopbackHttpServer::serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop = true;
    // Joined before the socket is closed, so the thread never polls a closed descriptor.
    if (thread.joinable()) thread.join();
    if (listenFd >= 0) ::close(listenFd);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LoopbackHttpServer::route(const std::string& path, std::string body, int delayMs) {
    std::lock_guard<std::mutex> lock(mutex);
    pages[path] = Page{std::move(body), delayMs};
}

int LoopbackHttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = counts.find(path);
    return it == counts.end() ? 0 : it->second;
}

int LoopbackHttpServer::answered(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = answers.find(path);
    return it == answers.end() ? 0 : it->second;
}

void LoopbackHttpServer::serve() {
    while (!stop) {
        pollfd listening{listenFd, POLLIN, 0};
        // The timeout lets the loop notice `stop` even when nobody connects.
        if (::poll(&listening, 1, kPollMs) <= 0) continue;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        answer(fd);
        ::close(fd);
    }
}

void LoopbackHttpServer::answer(int fd) {
    std::string request;
    char buffer[1024];
    for (int waited = 0; request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest &&
                         waited < kReadBudgetMs && !stop;) {
        pollfd reading{fd, POLLIN, 0};
        if (::poll(&reading, 1, kPollMs) <= 0) {
            // Only idle waits use up the budget; time spent receiving is not counted.
            waited += kPollMs;
            continue;
        }
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<size_t>(got));
    }
    // "GET <path> HTTP/1.1"
    if (request.compare(0, 4, "GET ") != 0) return;
    const size_t end = request.find(' ', 4);
    if (end == std::string::npos) return;
    const std::string path = request.substr(4, end - 4);

    Page page;
    bool found = false;
    {
        // The page is copied and the lock released before the delay, so route() and the counters
        // stay usable meanwhile. The hit is counted here, so a slow page shows up in hits() before
        // answered().
        std::lock_guard<std::mutex> lock(mutex);
        ++counts[path];
        auto it = pages.find(path);
        if (it != pages.end()) {
            page = it->second;
            found = true;
        }
    }
    for (int slept = 0; slept < page.delayMs && !stop; slept += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (stop) return;
    const std::string body = found ? page.body : std::string("no such picture");
    std::string reply = found ? "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                              : "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
    reply += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    const bool sent = sendAll(fd, reply);
    ::shutdown(fd, SHUT_WR);
    std::lock_guard<std::mutex> lock(mutex);
    // A 404 sent in full counts as answered too.
    if (sent) ++answers[path];
}
