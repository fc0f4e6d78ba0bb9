// The desktop's transfers: libcurl's multi interface, moved on once a frame from the engine's frame hook.
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "platform/http/PngDecoder.h"

namespace platform {

// What one easy handle needs until it ends. libcurl copies neither the header list nor the POST
// body, so both live here and must outlast the handle.
struct HttpClient::Transfer {
    HttpRequestPtr request;
    std::string body;  // kept alive for the transfer
    curl_slist* headers = nullptr;
    ~Transfer() { curl_slist_free_all(headers); }
};

namespace {
// libcurl calls this once per chunk received. Returning any other number than the bytes given
// would make it abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [easy, t] : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Sets up and queues a transfer; the bytes move later, in Poll. When no handle can be made the
// request comes back already done with an error, so a caller checks Done() the same way in both
// cases.
HttpRequestPtr HttpClient::Start(HttpRequestPtr request, const std::string* body, const std::string* contentType,
                                 const std::string& authorization) {
    EnsureAttached();
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->done_ = true;
        request->result_.error = "cannot create a transfer";
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs_);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs_);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    // The answer is written straight into the request's result. The Transfer shares ownership of
    // the request, so this address stays valid even if the caller drops its pointer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->result_.text);
    if (body) {
        t->body = *body;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.c_str());
        // The explicit size lets a body contain zero bytes, where libcurl would otherwise stop at
        // the first one.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + *contentType).c_str());
        // No "Expect: 100-continue" round trip for larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
    }
    // Not sent on to another host when a redirect leads away (libcurl's default).
    if (!authorization.empty())
        t->headers = curl_slist_append(t->headers, ("Authorization: " + authorization).c_str());
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    // The map owns the transfer from here on, keyed by the handle, which is how Finish finds it
    // again.
    transfers_[easy] = std::move(t);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    return request;
}

void HttpClient::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        // Finish removes and frees the handle, after which msg is no longer valid; its values are
        // passed on first and msg is not touched again.
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
    }
}

void HttpClient::Finish(void* handle, int code) {
    auto* easy = static_cast<CURL*>(handle);
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // This copy keeps the request, and r inside it, alive once erase has destroyed the Transfer.
    HttpRequestPtr request = it->second->request;
    HttpResult& r = request->result_;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    // The first failure that applies gives the error: transport, then status, then decoding. A
    // picture request answered with 404 gets the status error and its body is never decoded.
    if (code != CURLE_OK) {
        r.error = curl_easy_strerror(static_cast<CURLcode>(code));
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
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    transfers_.erase(it);
    // Set last, so a request that reads as done already has its result and picture in place.
    request->done_ = true;
}

// Alternates Poll with waits of at most 10 ms for network activity. Running out of time returns
// false but cancels nothing: the transfer stays in flight and a later Poll can still finish it.
bool HttpClient::WaitFor(const HttpRequestPtr& request, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request->Done() && std::chrono::steady_clock::now() < until) {
        Poll();
        if (request->Done()) break;
        int fds = 0;
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 10, &fds);
    }
    return request->Done();
}

size_t HttpClient::InFlight() const {
    return transfers_.size();
}

}  // namespace platform
