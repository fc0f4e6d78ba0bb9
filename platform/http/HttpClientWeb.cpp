// Web requests in the browser, through emscripten_fetch (XMLHttpRequest). The browser moves the
// transfers on by itself and reports between frames; Poll() finishes those that are over, so a
// request is still completed on the main loop's frame hook, as on the desktop.
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PngDecoder.h"

namespace platform {

struct HttpClient::Transfer {
    HttpRequestPtr request;
    std::string body;  // kept alive for the transfer
    std::string contentType;
    std::string authorization;
    std::vector<const char*> headers;  // name, value, ..., nullptr
    bool over = false;
};

HttpClient::HttpClient() {
    (void)multi_;  // the desktop's transfer set; the browser keeps its own
}

HttpClient::~HttpClient() {
    for (auto& [fetch, t] : transfers_) emscripten_fetch_close(static_cast<emscripten_fetch_t*>(fetch));
    transfers_.clear();
}

namespace {
// The browser calls these between frames; they only mark the transfer, Poll() does the rest.
void MarkOver(emscripten_fetch_t* fetch) {
    if (auto* over = static_cast<bool*>(fetch->userData)) *over = true;
}
bool HttpAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

HttpRequestPtr HttpClient::Start(HttpRequestPtr request, const std::string* body, const std::string* contentType,
                                 const std::string& authorization) {
    EnsureAttached();
    if (!HttpAddress(request->url_)) {
        // The desktop's client speaks http and https only; so does this one.
        request->done_ = true;
        request->result_.error = "Unsupported protocol";
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, body ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(totalMs_);
    attr.onsuccess = MarkOver;
    attr.onerror = MarkOver;
    attr.userData = &t->over;
    if (body) {
        t->body = *body;
        t->contentType = *contentType;
        t->headers.insert(t->headers.end(), {"Content-Type", t->contentType.c_str()});
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    // The browser keeps it from other origins a redirect leads to, as libcurl does.
    if (!authorization.empty()) {
        t->authorization = authorization;
        t->headers.insert(t->headers.end(), {"Authorization", t->authorization.c_str()});
    }
    if (!t->headers.empty()) {
        t->headers.push_back(nullptr);
        attr.requestHeaders = t->headers.data();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request->url_.c_str());
    if (!fetch) {
        request->done_ = true;
        request->result_.error = "cannot create a transfer";
        return request;
    }
    transfers_[fetch] = std::move(t);
    return request;
}

void HttpClient::Poll() {
    std::vector<void*> over;
    for (auto& [fetch, t] : transfers_)
        if (t->over) over.push_back(fetch);
    for (void* fetch : over) Finish(fetch, 0);
}

void HttpClient::Finish(void* handle, int) {
    auto* fetch = static_cast<emscripten_fetch_t*>(handle);
    auto it = transfers_.find(fetch);
    if (it == transfers_.end()) return;
    HttpRequestPtr request = it->second->request;
    HttpResult& r = request->result_;
    r.status = fetch->status;
    if (fetch->numBytes > 0) r.text.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (r.status == 0) {
        // No answer: refused, unreachable, timed out or blocked by the browser.
        r.text.clear();
        r.error = "Couldn't connect to server";
    } else if (r.status >= 400) {
        r.error = HttpStatusError(r.status);
    } else if (request->image_) {
        auto picture = DecodePng(r.text);
        if (!picture && decoder_) picture = decoder_(r.text);
        if (picture)
            request->picture_ = std::move(picture);
        else
            r.error = "Data Processing Error, see Download Handler error";
    }
    r.completed = r.error.empty();
    emscripten_fetch_close(fetch);
    transfers_.erase(it);
    request->done_ = true;
}

bool HttpClient::WaitFor(const HttpRequestPtr& request, double) {
    // Nothing may block the browser's main loop: this only finishes what is already over.
    Poll();
    return request->Done();
}

size_t HttpClient::InFlight() const {
    return transfers_.size();
}

}  // namespace platform
