#include <curl/curl.h>

#include <climits>
#include <memory>

#include "platform/http/HttpClient.h"

namespace platform {

std::string PercentEncode(std::string_view value) {
    // libcurl keeps exactly the unreserved set (A-Z a-z 0-9 - . _ ~) and writes %XX in upper case.
    if (value.empty()) return {};
    if (value.size() > INT_MAX) return {};
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size())), &curl_free);
    return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace platform
