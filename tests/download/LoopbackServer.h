#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 (a port the system picks) for the
// download tests: one thread, one connection at a time, "Connection: close".
// Routes are exact paths; an unknown path gets 404.

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace downloadtest {

struct Reply {
    int status = 200;
    std::string body;
    // Sent as the Location header when not empty (redirects).
    std::string location;
    // Content-Length announced; when above body.size() the connection is
    // closed after the body, so the transfer ends short. 0: body.size().
    size_t announcedLength = 0;
    // Wait before answering; a client that hangs up meanwhile gets nothing
    // (counted by abandoned()).
    int delayMs = 0;
};

inline Reply page(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}
inline Reply okPage(std::string body) { return page(200, std::move(body)); }
inline Reply redirect(int status, std::string location) {
    Reply r = page(status, "");
    r.location = std::move(location);
    return r;
}
// A 200 that announces `announced` bytes and sends only `body`.
inline Reply cutShort(std::string body, size_t announced) {
    Reply r = okPage(std::move(body));
    r.announcedLength = announced;
    return r;
}
inline Reply slowPage(std::string body, int delayMs) {
    Reply r = okPage(std::move(body));
    r.delayMs = delayMs;
    return r;
}

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Whether the socket is listening.
    bool ok() const { return _listenFd >= 0; }
    int port() const { return _port; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

    void route(const std::string& path, const Reply& reply);
    // Requests served for `path`, and for every path.
    int hits(const std::string& path) const;
    int totalHits() const;
    // Requests for `path` whose client hung up before the reply was sent.
    int abandoned(const std::string& path) const;

private:
    void serve();
    void answer(int fd);

    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;  // routes and hits
    std::map<std::string, Reply> _routes;
    std::map<std::string, int> _hits;
    std::map<std::string, int> _abandoned;
    std::thread _thread;
};

}  // namespace downloadtest
