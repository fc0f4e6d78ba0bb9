#pragma once
// A tiny HTTP server on a loopback port, run on its own thread, for answers a test needs to shape.
#include <httplib.h>

#include <thread>

namespace carrom::testing {

class LocalHttpServer {
  public:
    httplib::Server server;

    // Call after adding the routes.
    void Start() {
        server.set_keep_alive_timeout(1);  // a stopping server waits this long for idle clients
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() before the loop has started would be missed, so wait for it.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace carrom::testing
