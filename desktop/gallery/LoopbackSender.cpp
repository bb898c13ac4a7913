/*
 * Carries a fixed run of bytes across a real TCP connection inside one process. LobbyLink::open
 * builds a link whose listener binds and listens first, so the sender thread already has a port to
 * connect to. The thread then writes piece by piece while the main thread polls the other socket
 * without blocking. The two sides share no data but the port number and the connection; the atomic
 * stop flag is how the owner ends the thread early.
 */
#include "LoopbackSender.h"

#include <algorithm>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "LobbyLink.h"
#include "base/Log.h"

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

}  // namespace

LoopbackSender::LoopbackSender(int port, std::vector<char> bytes) : bytes(std::move(bytes)) {
    thread = std::thread(&LoopbackSender::run, this, port);
}

// Sets the flag before joining: run tests it ahead of each piece, so the rest of the bytes is
// abandoned instead of being written out at full length.
LoopbackSender::~LoopbackSender() {
    stop = true;
    if (thread.joinable()) thread.join();
}

void LoopbackSender::run(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        for (size_t at = 0; at < bytes.size() && !stop;) {
            const size_t piece = std::min(kPieceBytes, bytes.size() - at);
            // MSG_NOSIGNAL makes a write to a closed connection return an error, which ends the
            // loop, where SIGPIPE would by default kill the process. With 200 bytes the pieces are
            // 97, 97 and 6; a short send just moves `at` by what was taken.
            const ssize_t sent = ::send(fd, bytes.data() + at, piece, MSG_NOSIGNAL);
            if (sent <= 0) break;
            at += static_cast<size_t>(sent);
            std::this_thread::sleep_for(std::chrono::milliseconds(kPieceMillis));
        }
    }
    ::close(fd);
}

LoopbackListener::LoopbackListener() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the system choose, so getsockname has to read the real port back.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    listenFd = fd;
    listenPort = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (connectionFd >= 0) ::close(connectionFd);
    if (listenFd >= 0) ::close(listenFd);
}

bool LoopbackListener::poll(std::vector<char>& into, size_t most) {
    if (listenFd < 0) return false;
    if (connectionFd < 0) {
        connectionFd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        // No connection waiting yet is not an end: true tells the caller to poll again.
        if (connectionFd < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    char buffer[4096];
    while (most > 0) {
        const ssize_t got = ::recv(connectionFd, buffer, std::min(sizeof buffer, most), 0);
        if (got > 0) {
            into.insert(into.end(), buffer, buffer + got);
            most -= static_cast<size_t>(got);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        return false;  // closed, or an error
    }
    // The allowance is used up, or was zero from the start; a close by the sender then shows only
    // on a later call.
    return true;
}

void LoopbackListener::drop() {
    if (connectionFd >= 0) ::close(connectionFd);
    connectionFd = -1;
    if (listenFd >= 0) ::close(listenFd);
    listenFd = -1;
}

namespace {

// The desktop's link: a listener here, a sender thread at the far end.
class LoopbackLink : public LobbyLink {
public:
    explicit LoopbackLink(std::vector<char> bytes) {
        if (listener.port() == 0) return;
        sender = std::make_unique<LoopbackSender>(listener.port(), std::move(bytes));
        std::snprintf(where, sizeof where, "loopback TCP 127.0.0.1:%d", listener.port());
    }
    bool ready() const { return sender != nullptr; }
    bool poll(std::vector<char>& into, size_t most) override { return listener.poll(into, most); }
    void drop() override {
        // Closing the sockets first makes a send still in progress fail, so the join in the
        // sender's destructor isn't left waiting on a full socket.
        listener.drop();
        sender.reset();
    }
    const char* describe() const override { return where; }

private:
    // Declared before the sender, so destroyed after it: the thread is joined before the sockets
    // close.
    LoopbackListener listener;
    std::unique_ptr<LoopbackSender> sender;
    char where[64] = "";
};

}  // namespace

std::unique_ptr<LobbyLink> LobbyLink::open(std::vector<char> bytes) {
    auto link = std::make_unique<LoopbackLink>(std::move(bytes));
    if (!link->ready()) {
        stage::logAt(stage::LogLevel::kWarning, "lobby: no loopback socket (%s)", std::strerror(errno));
        return nullptr;
    }
    return link;
}
