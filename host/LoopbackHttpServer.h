#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A very small web server on 127.0.0.1, at a port the system picks, for the
// gallery's downloads and the downloader's tests: one thread, one connection
// at a time, GET only, "Connection: close". Each exact path serves a fixed
// reply; any other path is a 404. It reads at most a few kilobytes of a
// request and never touches the file system.
class LoopbackHttpServer {
public:
    // What one path answers. Plain value.
    struct Reply {
        int status = 200;
        std::string body;
        // Sent as the Content-Type header when not empty.
        std::string contentType;
        // Sent as the Location header when not empty (redirects).
        std::string location;
        // Content-Length announced; when above body.size() the connection is
        // closed after the body, so the transfer ends short. 0: body.size().
        size_t announcedLength = 0;
        // Wait before answering; a client that hangs up meanwhile gets nothing
        // (counted by abandoned()).
        int delayMs = 0;
    };

    LoopbackHttpServer();
    // Stops serving (a delay in progress is cut short, and its reply not sent)
    // and closes the socket.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // False when the socket could not be set up.
    bool ok() const { return _listenFd >= 0; }
    int port() const { return _port; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

    // `path` answers `reply` from now on. Any thread.
    void route(const std::string& path, const Reply& reply);
    // Requests read so far for `path`, and for every path.
    int hits(const std::string& path) const;
    int totalHits() const;
    // Requests for `path` answered in full.
    int answered(const std::string& path) const;
    // Requests for `path` whose client hung up during the delay, unanswered.
    int abandoned(const std::string& path) const;

private:
    void serve();
    void answer(int fd);

    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;  // routes and counts
    std::map<std::string, Reply> _routes;
    std::map<std::string, int> _hits;
    std::map<std::string, int> _answered;
    std::map<std::string, int> _abandoned;
    std::thread _thread;
};
