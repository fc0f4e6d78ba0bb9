#include "services/backend/HttpServer.h"

#include <httplib.h>

#include <netinet/tcp.h>

#include <iostream>

#include "services/backend/BackendPaths.h"

namespace carrom::backend {

namespace {
void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

std::optional<std::string> Param(const httplib::Request& req, const char* key) {
    if (!req.has_param(key)) return std::nullopt;
    return req.get_param_value(key);
}

std::string Route(const char* path) {
    return std::string("/") + path;
}
}  // namespace

struct HttpServer::Impl {
    httplib::Server server;
};

HttpServer::HttpServer(BackendService& service, int threads) : impl_(std::make_unique<Impl>()) {
    auto& s = impl_->server;
    // Each keep-alive connection holds a worker while it is open, so the pool must exceed the
    // number of clients expected at once. The library takes ownership of the queue it is handed.
    s.new_task_queue = [threads] {
        return std::make_unique<httplib::ThreadPool>(static_cast<size_t>(threads)).release();
    };
    // The library's default also sets SO_REUSEPORT, which would let a second server share a taken port.
    s.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Answers go out as headers then body; without this, delayed ACKs stall keep-alive clients 40 ms.
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    s.set_payload_max_length(Limits::kMaxBody);
    s.set_keep_alive_max_count(100000);
    // Short, so a stopping server is not held up by idle connections for long.
    s.set_keep_alive_timeout(1);
    s.set_read_timeout(10);
    s.set_write_timeout(10);

    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const char* message = res.status == 413   ? "request body too large"
                              : res.status == 404 ? "not found"
                              : res.status == 405 ? "method not allowed"
                                                  : "bad request";
        Send(res, BackendService::Error(res.status, message));
    });
    s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::cerr << "carrom-backend: " << req.method << " " << req.path << " failed: " << what << std::endl;
        Send(res, BackendService::Error(500, "internal error"));
    });

    auto& svc = service;
    s.Get(Route(paths::kDirectory),
          [&svc](const httplib::Request&, httplib::Response& res) { Send(res, svc.Directory()); });
    s.Post(Route(paths::kSaveMatch), [&svc](const httplib::Request& req, httplib::Response& res) {
        Send(res, svc.SaveMatch(req.body));
    });
    s.Get(Route(paths::kLeaderboard), [&svc](const httplib::Request& req, httplib::Response& res) {
        Send(res, svc.Leaderboard(Param(req, "limit")));
    });
    s.Get(Route(paths::kProfile), [&svc](const httplib::Request& req, httplib::Response& res) {
        Send(res, svc.Profile(Param(req, "phoneNumber")));
    });
    s.Get(Route(paths::kPrize),
          [&svc](const httplib::Request&, httplib::Response& res) { Send(res, svc.Prize()); });
    s.Get(Route(paths::kWinners),
          [&svc](const httplib::Request&, httplib::Response& res) { Send(res, svc.Winners()); });
    s.Post(Route(paths::kBlock),
           [&svc](const httplib::Request& req, httplib::Response& res) { Send(res, svc.Block(req.body)); });
    s.Get(Route(paths::kBlockedList), [&svc](const httplib::Request& req, httplib::Response& res) {
        Send(res, svc.BlockedList(Param(req, "blocker")));
    });
    s.Post(Route(paths::kReport),
           [&svc](const httplib::Request& req, httplib::Response& res) { Send(res, svc.Report(req.body)); });
    for (const char* page : {paths::kPrivacy, paths::kTerms, paths::kContact, paths::kHome}) {
        std::string p = page;
        s.Get(Route(page),
              [&svc, p](const httplib::Request&, httplib::Response& res) { Send(res, svc.Page(p)); });
    }
    s.Get(Route(paths::kImages) + R"(([a-z-]{1,32})\.png)",
          [&svc](const httplib::Request& req, httplib::Response& res) {
              Send(res, svc.Image(req.matches[1]));
          });
}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind(const std::string& host, int port) {
    return impl_->server.bind_to_port(host, port);
}

void HttpServer::Run() {
    impl_->server.listen_after_bind();
}

void HttpServer::Stop() {
    impl_->server.stop();
}

}  // namespace carrom::backend
