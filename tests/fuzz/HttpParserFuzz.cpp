// libFuzzer target: the backend's HTTP request reader, fed the input in pieces whose sizes the input
// chooses. It must never crash, never hold more than its limits, and always end in one of its three
// answers; a finished request must be within the body limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/backend/HttpRequestParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using carrom::backend::HttpRequestParser;
    if (size == 0) return 0;
    const carrom::backend::HttpParserLimits limits{2048, 16, 1024};
    HttpRequestParser parser(limits);
    // First byte: the piece size (1..256), so requests are read split anywhere.
    const std::size_t piece = 1 + data[0];
    std::string pending;
    for (std::size_t pos = 1; pos < size; pos += piece) {
        pending.append(reinterpret_cast<const char*>(data + pos), std::min(piece, size - pos));
        for (;;) {
            const auto result = parser.Parse(pending);
            parser.TakeContinue();
            if (result == HttpRequestParser::Result::NeedMore) break;
            if (result == HttpRequestParser::Result::Error) {
                if (parser.ErrorStatus() < 400 || parser.ErrorStatus() > 599) std::abort();
                return 0;
            }
            const auto request = parser.Take();
            if (request.body.size() > limits.maxBody || request.headers.size() > limits.maxHeaders) std::abort();
            (void)request.Param("phoneNumber");
            parser.Reset();
        }
        if (pending.size() > limits.maxHeadBytes + limits.maxBody + 2 * piece + 64) std::abort();
    }
    return 0;
}
