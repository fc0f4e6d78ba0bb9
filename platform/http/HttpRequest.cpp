#include "platform/http/HttpRequest.h"

namespace platform {

std::string HttpRequest::Describe() const {
    std::string s = (method_ == Method::Get ? "GET " : "POST ") + url_;
    if (!done_) return s + " (in progress)";
    s += " -> ";
    s += result_.status ? "HTTP " + std::to_string(result_.status) : std::string("no answer");
    if (!result_.completed) s += " (" + result_.error + ")";
    return s;
}

}  // namespace platform
