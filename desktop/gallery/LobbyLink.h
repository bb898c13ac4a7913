#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// The lobby's transport: the bytes a game server would send reach the lobby
// over a real connection, in pieces cut anywhere. On the desktop a sender
// thread writes them to a loopback TCP socket (LoopbackSender.h); in the
// browser the page's WebSocket sends them to the serve script's lobby socket,
// which writes them back in the same small pieces. Main thread.
class LobbyLink {
public:
    virtual ~LobbyLink() = default;

    // A link that delivers `bytes`; null when no connection can be set up
    // (one log line says why).
    static std::unique_ptr<LobbyLink> open(std::vector<char> bytes);

    // Appends what has arrived to `into`, at most `most` bytes (the rest
    // waits for the next call); false once the far end has closed (or on an
    // error), when nothing more will come.
    virtual bool poll(std::vector<char>& into, size_t most) = 0;
    // Ends the connection, for a peer whose stream cannot be followed; poll
    // then answers false.
    virtual void drop() = 0;
    // Where the bytes travel, for the screen ("loopback TCP 127.0.0.1:PORT").
    virtual const char* describe() const = 0;
};
