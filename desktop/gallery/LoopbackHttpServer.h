#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A very small web server for the gallery, on 127.0.0.1 at a port the system
// picks: one thread, one connection at a time, GET only, "Connection: close".
// Each path serves fixed bytes, optionally after a delay; any other path is
// a 404. It reads at most a few kilobytes of a request and never touches the
// file system.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    // Stops serving (a delay in progress is cut short) and closes the socket.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // False when the socket could not be set up.
    bool ok() const { return listenFd >= 0; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;
    // Serves `body` as image/png at `path`, after `delayMs`.
    void route(const std::string& path, std::string body, int delayMs = 0);
    // Requests read so far for `path`, and those answered in full.
    int hits(const std::string& path) const;
    int answered(const std::string& path) const;

private:
    struct Page {
        std::string body;
        int delayMs = 0;
    };
    void serve();
    void answer(int fd);

    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;  // pages and counts
    std::map<std::string, Page> pages;
    std::map<std::string, int> counts;
    std::map<std::string, int> answers;
    std::thread thread;
};
