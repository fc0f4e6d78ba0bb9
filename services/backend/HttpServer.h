#pragma once
// The HTTP face of BackendService. Each of its threads owns a share of the connections (epoll) and
// reads every request whole, within its deadline, before answering it; a client that is slow, silent
// or idle between requests costs a descriptor, never a thread. When a thread's share of the
// connection budget is spent, its connection idle the longest makes room for the newcomer.
#include <memory>
#include <string>

#include "services/backend/BackendService.h"
#include "services/backend/HttpRequestParser.h"
#include "services/backend/WebRoot.h"

namespace carrom::backend {

struct HttpServerSettings {
    int threads = 64;               // workers: requests whose storage calls run at once
    int maxConnections = 4096;      // lowered at start to what the process's file limit allows
    int requestDeadlineMs = 10000;  // from a request's first byte (or the connection's opening) to its last
    int idleTimeoutMs = 30000;      // a keep-alive connection with nothing to say
    int writeDeadlineMs = 10000;    // for the client to take its answer
    int lingerMs = 2000;            // reading what a refused client still sends, so it sees the answer
    HttpParserLimits limits{16 * 1024, 64, Limits::kMaxBody};
    // Behind a proxy: the lower-case name of the header it puts the client's address in (the last
    // address listed counts). Empty: the connection's own peer address.
    std::string clientAddressHeader;
    std::shared_ptr<const WebRoot> webRoot;  // the web build under /play/, when given
};

class HttpServer {
  public:
    HttpServer(BackendService& service, HttpServerSettings settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // False when the address cannot be taken (in use, not permitted, not resolvable).
    bool Bind(const std::string& host, int port);
    void Run();   // serves until Stop(); a request being answered is finished first
    void Stop();  // safe from any thread

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace carrom::backend
