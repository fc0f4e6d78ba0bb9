/*
 * Passes datagrams between two loopback sockets on its own thread and damages some of them on the
 * way. The client talks to the front socket, the relay sees the back one, and Forward decides the
 * fate of each datagram in either direction. The relay's answers go to the address that last wrote
 * to the front socket. Sockets and addresses are set up before the thread starts; after that only
 * the stop flag and the drop counter are shared, and both are atomic.
 */
#pragma once
// Test helper: a UDP proxy between one client and the relay that drops, duplicates and reorders a
// share of the datagrams in both directions.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace carrom::testing {

class LossyProxy {
  public:
    // Chances from 0 to 1, drawn separately for each datagram.
    struct Faults {
        double drop = 0.05;
        double duplicate = 0.05;
        double reorder = 0.05;
    };

    LossyProxy(std::uint16_t serverPort, Faults faults, unsigned seed = 7) : faults_(faults), rng_(seed) {
        // The front socket must be bound first, because Bind records only the first port it gets
        // and Port() has to name the one clients connect to.
        front_ = Bind();
        back_ = Bind();
        server_ = Addr(serverPort);
        thread_ = std::thread([this] { Run(); });
    }
    ~LossyProxy() {
        stop_ = true;
        // Join before closing, so that the thread never polls a closed descriptor. The 5 ms poll
        // timeout keeps the wait short.
        thread_.join();
        close(front_);
        close(back_);
    }
    std::uint16_t Port() const { return port_; }
    std::uint64_t Dropped() const { return dropped_; }

  private:
    static sockaddr_in Addr(std::uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    int Bind() {
        int fd = socket(AF_INET, SOCK_DGRAM, 0);
        // Port 0 lets the system choose a free port, so proxies in parallel tests do not collide.
        sockaddr_in a = Addr(0);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        if (port_ == 0) {
            socklen_t len = sizeof a;
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
            port_ = ntohs(a.sin_port);
        }
        return fd;
    }
    // Keeps socket and destination with the data, because the datagram that releases it may be
    // travelling the other way.
    struct Held {
        std::vector<std::uint8_t> data;
        int fd;
        sockaddr_in to;
    };
    void Emit(int fd, const sockaddr_in& to, const std::vector<std::uint8_t>& d) {
        sendto(fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    void Forward(int fd, const sockaddr_in& to, std::vector<std::uint8_t> d) {
        std::uniform_real_distribution<double> u(0, 1);
        if (u(rng_) < faults_.drop) {
            ++dropped_;
            return;
        }
        // At most one datagram is held back at a time. If A is held and B comes next and is not
        // dropped, B goes out first and then A. If B is dropped, A stays held.
        if (!held_ && u(rng_) < faults_.reorder) {
            held_ = Held{std::move(d), fd, to};  // goes out after the next datagram
            return;
        }
        Emit(fd, to, d);
        if (u(rng_) < faults_.duplicate) Emit(fd, to, d);
        if (held_) {
            Emit(held_->fd, held_->to, held_->data);
            held_.reset();
        }
    }
    void Run() {
        std::vector<std::uint8_t> buf(65536);
        while (!stop_) {
            pollfd fds[2] = {{front_, POLLIN, 0}, {back_, POLLIN, 0}};
            if (poll(fds, 2, 5) <= 0) {
                // When the line goes quiet for 5 ms, a held datagram is released, as there may be
                // no next one to push it out.
                if (held_) {
                    Emit(held_->fd, held_->to, held_->data);
                    held_.reset();
                }
                continue;
            }
            if (fds[0].revents & POLLIN) {
                sockaddr_in from{};
                socklen_t len = sizeof from;
                const auto n =
                    recvfrom(front_, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
                if (n > 0) {
                    client_ = from;
                    haveClient_ = true;
                    Forward(back_, server_, {buf.begin(), buf.begin() + n});
                }
            }
            if (fds[1].revents & POLLIN) {
                const auto n = recv(back_, buf.data(), buf.size(), 0);
                // Until the client has sent something there is no address to answer to, so data
                // from the relay is discarded.
                if (n > 0 && haveClient_) Forward(front_, client_, {buf.begin(), buf.begin() + n});
            }
        }
    }

    Faults faults_;
    std::mt19937 rng_;
    int front_ = -1, back_ = -1;
    std::uint16_t port_ = 0;
    sockaddr_in server_{}, client_{};
    bool haveClient_ = false;
    std::optional<Held> held_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> dropped_{0};
    std::thread thread_;
};

}  // namespace carrom::testing
