#pragma once

#include <memory>
#include <string>

#include "services/backend/BackendService.h"

namespace carrom::backend {

// The HTTP face of BackendService. The only file that includes the HTTP library, which is slow to compile.
class HttpServer {
  public:
    HttpServer(BackendService& service, int threads);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // False when the address cannot be taken (in use, not permitted, not resolvable).
    bool Bind(const std::string& host, int port);
    void Run();   // serves until Stop()
    void Stop();  // safe from any thread

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace carrom::backend
