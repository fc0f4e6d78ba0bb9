#pragma once
// One web request in flight. Made by HttpClient; finished by its Poll() on the main thread.
//
//   auto request = platform::HttpClient::Instance().Get(url);
//   engine::WaitUntil done([request] { return request->Done(); });
//   co_await done;
//   if (request->Result().completed) ...
//
// Keep the awaiter named: GCC 12 destroys a temporary awaiter inside co_await twice, so a
// capturing lambda in `co_await engine::WaitUntil([request] {...})` frees the request early.
#include <memory>
#include <optional>
#include <string>

#include "engine/Renderer.h"

namespace platform {

struct HttpResult {
    // No connection or data error and an HTTP status below 400.
    bool completed = false;
    long status = 0;  // 0 when no answer arrived
    std::string text;
    std::string error;  // empty when completed
};

class HttpRequest {
  public:
    enum class Method { Get, Post };

    HttpRequest(Method method, std::string url, bool wantsImage)
        : method_(method), url_(std::move(url)), image_(wantsImage) {}

    bool Done() const { return done_; }
    const HttpResult& Result() const { return result_; }
    const std::string& Url() const { return url_; }
    Method GetMethod() const { return method_; }
    // Image downloads: the decoded picture once completed.
    const std::optional<engine::Image>& Picture() const { return picture_; }
    bool WantsImage() const { return image_; }
    // A one-line account for the log: method, address, outcome.
    std::string Describe() const;

  private:
    friend class HttpClient;
    Method method_;
    std::string url_;
    bool image_;
    bool done_ = false;
    HttpResult result_;
    std::optional<engine::Image> picture_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// The error text of an answer with this HTTP status (400 and above), alike on every platform.
std::string HttpStatusError(long status);

}  // namespace platform
