// The lobby's link in a browser: a WebSocket to the serve script's lobby
// socket (web/serve.mjs), which writes back what this page sends it in the
// loopback sender's small pieces, then closes. The bytes are the frames the
// lobby builds, so they cross the socket framed and compressed as on the
// desktop.
#include <algorithm>
#include <cstdio>

#include "LobbyLink.h"
#include "base/Log.h"

extern "C" {
// From gallery_web.js.
int tobble_gallery_socket_open(const char* path, const char* data, int size);
int tobble_gallery_socket_take(int id, char* out, int capacity);
void tobble_gallery_socket_close(int id);
}

namespace {

constexpr const char* kLobbyPath = "/lobby";

class WebSocketLink : public LobbyLink {
public:
    explicit WebSocketLink(int id) : id(id) {}
    ~WebSocketLink() override { drop(); }

    bool poll(std::vector<char>& into, size_t most) override {
        if (id <= 0) return false;
        while (most > 0) {
            const int ask = static_cast<int>(std::min(sizeof buffer, most));
            const int got = tobble_gallery_socket_take(id, buffer, ask);
            if (got < 0) return false;
            if (got == 0) return true;
            into.insert(into.end(), buffer, buffer + got);
            most -= static_cast<size_t>(got);
        }
        return true;
    }
    void drop() override {
        if (id > 0) tobble_gallery_socket_close(id);
        id = 0;
    }
    const char* describe() const override { return "a WebSocket to the page's server, /lobby"; }

private:
    int id;
    char buffer[4096];
};

}  // namespace

std::unique_ptr<LobbyLink> LobbyLink::open(std::vector<char> bytes) {
    const int id = tobble_gallery_socket_open(kLobbyPath, bytes.data(), int(bytes.size()));
    if (id <= 0) {
        stage::logAt(stage::LogLevel::kWarning, "lobby: no WebSocket to %s", kLobbyPath);
        return nullptr;
    }
    return std::make_unique<WebSocketLink>(id);
}
