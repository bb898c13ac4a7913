/*
 * Talks to the loopback HTTP server over a raw socket, so that replies can be compared byte for
 * byte, header order included. The test registers its routes first, then makes one exchange after
 * another, and reads the counters last because they sum up all those requests.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "LoopbackHttpServer.h"

namespace {

// Sends `request` to the server and reads until it closes the connection.
std::string exchange(const LoopbackHttpServer& server, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(server.port()));
    std::string reply;
    // MSG_NOSIGNAL makes a send to a closed connection fail with an error; otherwise SIGPIPE could
    // end the test process.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[512];
        // Zero means the server closed the connection and a negative count means an error; either
        // ends the reply.
        for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, size_t(got));
    }
    ::close(fd);
    return reply;
}

TEST(LoopbackHttpServer, RoutesAnswerWhatTheySayOthersAre404AndOnlyGetIsServed) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.ok());
    LoopbackHttpServer::Reply picture;
    picture.body = "PNG bytes";
    picture.contentType = "image/png";
    server.route("/p.png", picture);
    LoopbackHttpServer::Reply moved;
    moved.status = 302;
    moved.location = "/p.png";
    server.route("/old", moved);

    EXPECT_EQ(exchange(server, "GET /p.png HTTP/1.1\r\nHost: x\r\n\r\n"),
              "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 9\r\nConnection: close\r\n\r\nPNG bytes");
    // The helper does not follow the redirect, so this adds no hit to /p.png.
    EXPECT_EQ(exchange(server, "GET /old HTTP/1.1\r\n\r\n"),
              "HTTP/1.1 302 Found\r\nContent-Length: 0\r\nConnection: close\r\nLocation: /p.png\r\n\r\n");
    EXPECT_EQ(exchange(server, "GET /none HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
    // Not a GET: closed unanswered and not counted.
    EXPECT_EQ(exchange(server, "POST /p.png HTTP/1.1\r\n\r\n"), "");

    EXPECT_EQ(server.hits("/p.png"), 1);
    EXPECT_EQ(server.answered("/p.png"), 1);
    EXPECT_EQ(server.hits("/none"), 1);
    // The GETs of /p.png, /old and /none: a path without a route counts too.
    EXPECT_EQ(server.totalHits(), 3);
    EXPECT_EQ(server.url("/p.png"), "http://127.0.0.1:" + std::to_string(server.port()) + "/p.png");
}

}  // namespace
