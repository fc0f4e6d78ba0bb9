#include "services/relay/MetricsEndpoint.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace carrom::relay {

MetricsEndpoint::~MetricsEndpoint() {
    if (fd_ >= 0) close(fd_);
}

bool MetricsEndpoint::Listen(const std::string& host, std::uint16_t port, std::string* error) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (fd_ < 0 || inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0) {
        if (error) *error = "cannot serve metrics on " + host + ":" + std::to_string(port);
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        return false;
    }
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    return true;
}

void MetricsEndpoint::Serve(const RelayMetrics& m) {
    if (fd_ < 0) return;
    for (int i = 0; i < 4; ++i) {
        const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;
        // Wait briefly for the request line; the answer is the same whatever was asked.
        pollfd pfd{c, POLLIN, 0};
        char buf[1024];
        if (poll(&pfd, 1, 50) > 0) (void)!read(c, buf, sizeof buf);
        const std::string body = m.Text();
        const std::string reply =
            "HTTP/1.0 200 OK\r\nContent-Type: text/plain; version=0.0.4\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        (void)!write(c, reply.data(), reply.size());
        close(c);
    }
}

}  // namespace carrom::relay
