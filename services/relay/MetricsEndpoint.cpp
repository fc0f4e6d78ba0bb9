/*
 * Answers HTTP requests with the relay's counters without blocking: each Serve call accepts what
 * is pending, reads and writes what the sockets allow, then drops finished and late connections. A
 * connection keeps its state between calls: while reply is empty the request is still being read,
 * afterwards the reply is being sent. Until Listen succeeds, Serve returns at once. Deadlines are
 * checked only inside Serve, so it has to be called regularly.
 */
#include "services/relay/MetricsEndpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace carrom::relay {

MetricsEndpoint::~MetricsEndpoint() {
    for (auto& c : connections_) Close(c);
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
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 64) != 0) {
        if (error) *error = "cannot serve metrics on " + host + ":" + std::to_string(port);
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        return false;
    }
    socklen_t len = sizeof addr;
    // With port 0 the system picks a free port, and Port() has to report that one.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    return true;
}

void MetricsEndpoint::Close(Connection& c) {
    if (c.fd >= 0) close(c.fd);
    c.fd = -1;
}

void MetricsEndpoint::Serve(const RelayMetrics& m, std::int64_t nowMs) {
    if (fd_ < 0) return;
    for (;;) {
        const int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        if (connections_.size() >= kMaxConnections) {
            // Full of scrapers that say nothing: the oldest goes, so a fresh one is always served.
            Close(connections_.front());
            connections_.erase(connections_.begin());
        }
        connections_.push_back({fd, nowMs + kDeadlineMs, {}, {}, 0});
    }
    for (auto& c : connections_) {
        if (c.reply.empty()) {
            char buf[1024];
            for (;;) {
                const ssize_t n = read(c.fd, buf, sizeof buf);
                if (n > 0) {
                    c.request.append(buf, static_cast<std::size_t>(n));
                    if (c.request.size() > 8192) break;
                    continue;
                }
                // End of input or a failed read: the added blank line completes the request, so a
                // client that has closed its sending side still gets an answer.
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                    c.request += "\r\n\r\n";
                break;
            }
            // The answer is the same whatever was asked; it goes once the request's head is in.
            if (c.request.find("\r\n\r\n") == std::string::npos &&
                c.request.find("\n\n") == std::string::npos && c.request.size() <= 8192)
                continue;
            // Built once per connection, so Content-Length still fits when sending takes several
            // calls and the counters move on.
            const std::string body = m.Text();
            c.reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain; version=0.0.4\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        }
        while (c.written < c.reply.size()) {
            // MSG_NOSIGNAL makes sending to a closed peer return an error instead of raising
            // SIGPIPE, which by default ends the process.
            const ssize_t n =
                send(c.fd, c.reply.data() + c.written, c.reply.size() - c.written, MSG_NOSIGNAL);
            if (n > 0) {
                c.written += static_cast<std::size_t>(n);
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                c.written = c.reply.size();  // gone
            break;
        }
        if (c.written == c.reply.size()) Close(c);
    }
    for (auto& c : connections_)
        if (c.fd >= 0 && nowMs >= c.deadline) Close(c);
    // Close only sets fd to -1; erasing inside the loops above would invalidate their iterators.
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                      [](const Connection& c) { return c.fd < 0; }),
                       connections_.end());
}

}  // namespace carrom::relay
