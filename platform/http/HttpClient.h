#pragma once
// Web requests on libcurl's multi interface. Nothing runs on another thread: Poll(), called once
// per frame by the engine loop, moves every transfer on and finishes those that are over.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Renderer.h"
#include "platform/http/HttpRequest.h"

namespace engine {
class Engine;
}

namespace platform {

class HttpClient {
  public:
    // Turns downloaded bytes into a picture; nullopt when they are not a picture it knows.
    using ImageDecoder = std::function<std::optional<engine::Image>(const std::string& bytes)>;

    static HttpClient& Instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // authorization: an Authorization header value to send; it is never logged or kept in the request.
    HttpRequestPtr Get(const std::string& url, const std::string& authorization = {});
    HttpRequestPtr Post(const std::string& url, const std::string& body, const std::string& contentType,
                        const std::string& authorization = {});
    // A GET whose answer is decoded as a picture; a body that does not decode fails the request.
    HttpRequestPtr GetImage(const std::string& url);

    // Moves transfers on; called by the engine's frame hook (or by tests in a loop).
    void Poll();
    // Polls until the request is done or the wall-clock limit passes (tests and tools).
    bool WaitFor(const HttpRequestPtr& request, double seconds);
    size_t InFlight() const;

    // The connection must be up within connectSeconds and the whole exchange over within totalSeconds.
    void SetTimeouts(double connectSeconds, double totalSeconds);
    // PNG is decoded here; the engine may add a decoder for other formats (JPEG).
    void SetImageDecoder(ImageDecoder decoder) { decoder_ = std::move(decoder); }
    // Registers Poll() as a frame hook of the running engine (done on every new request too).
    void AttachTo(engine::Engine& engine);

  private:
    HttpRequestPtr Start(HttpRequestPtr request, const std::string* body, const std::string* contentType,
                         const std::string& authorization = {});
    void Finish(void* easy, int curlCode);
    void EnsureAttached();

    struct Transfer;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
    long connectMs_ = 10000;
    long totalMs_ = 30000;
    ImageDecoder decoder_;
    engine::Engine* attached_ = nullptr;
    int hookId_ = 0;
};

// Percent-encodes a value for a URL query, so no value can add parameters or change the path.
std::string PercentEncode(std::string_view value);

}  // namespace platform
