/*
 * Turns a request's outcome into text: Describe() builds one log line from the request's own
 * fields, and HttpStatusError() gives the status line of an answer, with a reason phrase for the
 * codes it lists and the bare number for others.
 */
#include "platform/http/HttpRequest.h"

#include "platform/http/HttpClient.h"

namespace platform {

std::string HttpRequest::Describe() const {
    std::string s = (method_ == Method::Get ? "GET " : "POST ") + url_;
    if (!done_) return s + " (in progress)";
    s += " -> ";
    // A status of 0 means no answer, so a failed connection reads "GET url -> no answer (error)".
    s += result_.status ? "HTTP " + std::to_string(result_.status) : std::string("no answer");
    if (!result_.completed) s += " (" + result_.error + ")";
    return s;
}

std::string HttpStatusError(long status) {
    switch (status) {
        case 400:
            return "HTTP/1.1 400 Bad Request";
        case 403:
            return "HTTP/1.1 403 Forbidden";
        case 404:
            return "HTTP/1.1 404 Not Found";
        case 413:
            return "HTTP/1.1 413 Payload Too Large";
        case 500:
            return "HTTP/1.1 500 Internal Server Error";
        case 502:
            return "HTTP/1.1 502 Bad Gateway";
        case 503:
            return "HTTP/1.1 503 Service Unavailable";
        default:
            return "HTTP/1.1 " + std::to_string(status);
    }
}

}  // namespace platform
