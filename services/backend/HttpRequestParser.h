#pragma once
// An incremental HTTP/1.x request reader that never holds more than its limits allow: the head is
// refused past a byte count and a header count, and the body past the body limit whatever its
// framing (Content-Length or chunked). It keeps no socket; the server feeds it what arrives.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace carrom::backend {

struct HttpRequest {
    std::string method;
    std::string path;   // percent-decoded, without the query
    std::string query;  // as sent, after the '?'
    int minorVersion = 1;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    bool keepAlive = true;
    std::string remoteAddress;  // the connection's peer, filled in by the server

    const std::string* Header(std::string_view lowerName) const;
    // The first value of a query key, percent-decoded. A '+' stays a '+': the game appends phone
    // numbers to its addresses as they are, and a number never holds a space.
    std::optional<std::string> Param(std::string_view key) const;
};

struct HttpParserLimits {
    std::size_t maxHeadBytes = 16 * 1024;  // request line, headers and any chunked trailers
    std::size_t maxHeaders = 64;
    std::size_t maxBody = 16 * 1024;
};

class HttpRequestParser {
  public:
    enum class Result { NeedMore, Complete, Error };

    explicit HttpRequestParser(HttpParserLimits limits = {}) : limits_(limits) {}

    // Reads from the front of in, erasing what it used; bytes of a next (pipelined) request stay.
    Result Parse(std::string& in);
    // True once, when the head asked for "100 Continue" and its body is still to come.
    bool TakeContinue();
    // Anything of a request read yet (so an idle keep-alive connection can be told apart).
    bool Started() const { return phase_ != Phase::Head || scanned_ > 0; }
    HttpRequest Take();
    void Reset();

    int ErrorStatus() const { return errorStatus_; }
    const std::string& ErrorMessage() const { return errorMessage_; }

    // Percent-decodes text; nullopt when an escape is malformed.
    static std::optional<std::string> Decode(std::string_view text);

  private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailers, Done };
    Result Fail(int status, std::string message);
    Result ParseHead(std::string_view head);

    HttpParserLimits limits_;
    Phase phase_ = Phase::Head;
    std::size_t scanned_ = 0;    // head bytes already searched for its end
    std::size_t remaining_ = 0;  // body or chunk bytes still to come
    std::size_t overhead_ = 0;   // chunk-size lines and trailers so far
    bool continue_ = false;
    HttpRequest request_;
    int errorStatus_ = 0;
    std::string errorMessage_;
};

}  // namespace carrom::backend
