// What every build's HTTP client shares: the one instance, its time-outs, its frame hook and the
// request starters. Moving the transfers is each build's own (HttpClientDesktop.cpp: libcurl;
// HttpClientWeb.cpp: emscripten_fetch).
#include "platform/http/HttpClient.h"

#include "engine/Engine.h"

namespace platform {

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

void HttpClient::SetTimeouts(double connectSeconds, double totalSeconds) {
    // The browser has no separate connect limit: there the whole exchange has the total one.
    connectMs_ = static_cast<long>(connectSeconds * 1000);
    totalMs_ = static_cast<long>(totalSeconds * 1000);
}

void HttpClient::AttachTo(engine::Engine& engine) {
    attached_ = &engine;
    hookId_ = engine.AddFrameHook([this] { Poll(); });
    // A later engine may be built at the same address; forget this one when it shuts down.
    engine.AddShutdownHook([this, e = &engine] {
        if (attached_ == e) attached_ = nullptr;
    });
}

void HttpClient::EnsureAttached() {
    engine::Engine* running = engine::Engine::Instance();
    if (running && running != attached_) AttachTo(*running);
}

HttpRequestPtr HttpClient::Get(const std::string& url, const std::string& authorization) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Get, url, false), nullptr, nullptr,
                 authorization);
}

HttpRequestPtr HttpClient::GetImage(const std::string& url) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Get, url, true), nullptr, nullptr);
}

HttpRequestPtr HttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                                const std::string& authorization) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Post, url, false), &body, &contentType,
                 authorization);
}

}  // namespace platform
