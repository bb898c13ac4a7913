#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// The far end of a loopback connection, standing in for a game server: a
// thread that connects to 127.0.0.1:`port` and writes the given bytes in
// small pieces a few milliseconds apart (so that the reader sees frames cut
// anywhere), then closes. The destructor stops it and waits for it.
class LoopbackSender {
public:
    LoopbackSender(int port, std::vector<char> bytes);
    ~LoopbackSender();
    LoopbackSender(const LoopbackSender&) = delete;
    LoopbackSender& operator=(const LoopbackSender&) = delete;

    static constexpr size_t kPieceBytes = 97;
    static constexpr int kPieceMillis = 4;

private:
    void run(int port);

    std::vector<char> bytes;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// A listening TCP socket on 127.0.0.1 at a port the system picks, read
// without blocking. Main thread.
class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // The port, or 0 when the socket could not be set up.
    int port() const { return listenPort; }
    // Accepts the sender when it has connected, then appends what has arrived
    // to `into`, at most `most` bytes (the rest waits in the socket); false
    // once the sender has closed (or on an error).
    bool poll(std::vector<char>& into, size_t most);
    // Closes the connection (a peer that cannot be followed); poll then answers false.
    void drop();

private:
    int listenFd = -1;
    int connectionFd = -1;
    int listenPort = 0;
};
