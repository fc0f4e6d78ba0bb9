/*
 * Parses HTTP/1.x requests step by step from a caller's buffer that grows as bytes arrive. Parse
 * runs a state machine: ParseHead reads the head and picks the next phase from its headers, then a
 * counted or chunked body moves into request_. Consumed bytes are erased from the buffer, so
 * whatever follows a request stays for the next one. On NeedMore the caller appends and calls
 * again; on Complete it calls Take, which also readies the parser for the next request.
 */
#include "services/backend/HttpRequestParser.h"

#include <algorithm>
#include <cctype>

namespace carrom::backend {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Used for methods and header names. Spaces and control characters fail, so ParseHead refuses a
// header with a space before its colon.
bool IsToken(std::string_view s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c <= 32 || c >= 127 ||
            std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One line from the front of text (without its CR LF), or nullopt when it has not all arrived.
std::optional<std::string_view> Line(std::string_view text, std::size_t* used) {
    const auto nl = text.find('\n');
    if (nl == std::string_view::npos) return std::nullopt;
    *used = nl + 1;
    // A CR is dropped only right before the LF, so a line ended by a lone LF is accepted too.
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

// The comparison is byte for byte, which works because ParseHead stores names in lower case. The
// first of several equal names wins, and the pointer holds only while headers is unchanged.
const std::string* HttpRequest::Header(std::string_view lowerName) const {
    for (const auto& [k, v] : headers)
        if (k == lowerName) return &v;
    return nullptr;
}

// Splits the raw query at & and = before decoding, so an escaped %26 or %3D stays part of a name
// or value. The first match wins: "a=1&a=2" gives "1" for a. A name without = gives an empty
// string; nullopt means the name is absent.
std::optional<std::string> HttpRequest::Param(std::string_view key) const {
    std::string_view rest = query;
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view part = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const auto eq = part.find('=');
        const std::string_view k = part.substr(0, eq);
        const std::string_view v = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        if (HttpRequestParser::Decode(k).value_or(std::string(k)) != key) continue;
        // A malformed escape reaches the handler as sent, which refuses it like any bad value.
        return HttpRequestParser::Decode(v).value_or(std::string(v));
    }
    return std::nullopt;
}

// Decodes %XX only; a plus sign stays a plus. "%41b" becomes "Ab", while a cut-off "%4" or a bad
// "%zz" makes the whole result nullopt.
std::optional<std::string> HttpRequestParser::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

void HttpRequestParser::Reset() {
    phase_ = Phase::Head;
    scanned_ = remaining_ = overhead_ = 0;
    continue_ = false;
    request_ = HttpRequest{};
    errorStatus_ = 0;
    errorMessage_.clear();
}

HttpRequest HttpRequestParser::Take() {
    HttpRequest r = std::move(request_);
    // Without this, phase_ would stay Done and the next Parse would report Complete again.
    Reset();
    return r;
}

// Reading clears the flag, so the caller sees true at most once per request.
bool HttpRequestParser::TakeContinue() {
    const bool c = continue_;
    continue_ = false;
    return c;
}

HttpRequestParser::Result HttpRequestParser::Fail(int status, std::string message) {
    errorStatus_ = status;
    errorMessage_ = std::move(message);
    return Result::Error;
}

// Takes the whole head with its blank line and sets phase_ by how the body is framed. NeedMore
// here means success: Parse checks only for Error and carries on with the new phase.
HttpRequestParser::Result HttpRequestParser::ParseHead(std::string_view head) {
    std::size_t used = 0;
    auto first = Line(head, &used);
    head.remove_prefix(used);
    // METHOD SP origin-form SP HTTP/1.x
    const std::string_view requestLine = first.value_or("");
    const auto sp1 = requestLine.find(' ');
    const auto sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || requestLine.find(' ', sp2 + 1) != std::string_view::npos)
        return Fail(400, "malformed request line");
    const std::string_view method = requestLine.substr(0, sp1);
    const std::string_view target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = requestLine.substr(sp2 + 1);
    if (!IsToken(method) || target.empty() || target.front() != '/')
        return Fail(400, "malformed request line");
    if (version.size() != 8 || version.substr(0, 5) != "HTTP/" || version[6] != '.' ||
        !std::isdigit(version[5]) || !std::isdigit(version[7]))
        return Fail(400, "malformed request line");
    // Form is judged before version, so "HTTP/2.0" gets 505 but "HTTP/x.1" gets 400.
    if (version[5] != '1') return Fail(505, "HTTP version not supported");
    request_.method = std::string(method);
    request_.minorVersion = version[7] - '0';
    const auto q = target.find('?');
    // The target is split at ? before decoding: "/a%3Fb?c=1" gives path "/a?b" and query "c=1".
    // The query stays encoded because Param has to split it first.
    auto path = Decode(target.substr(0, q));
    if (!path) return Fail(400, "malformed address");
    request_.path = std::move(*path);
    if (q != std::string_view::npos) request_.query = std::string(target.substr(q + 1));

    std::optional<std::size_t> length;
    // HTTP/1.1 keeps the connection open by default and HTTP/1.0 closes it; a Connection header
    // can change either.
    bool chunked = false, keepAlive = request_.minorVersion >= 1, expect = false;
    while (!head.empty()) {
        auto line = Line(head, &used);
        head.remove_prefix(used);
        if (!line || line->empty()) break;
        if (line->front() == ' ' || line->front() == '\t') return Fail(400, "folded header line");
        const auto colon = line->find(':');
        if (colon == std::string_view::npos || !IsToken(line->substr(0, colon)))
            return Fail(400, "malformed header line");
        if (request_.headers.size() >= limits_.maxHeaders) return Fail(431, "too many header lines");
        std::string name = Lower(line->substr(0, colon));
        const std::string_view value = Trim(line->substr(colon + 1));
        if (name == "content-length") {
            // At most 18 digits fit in 64 bits, so stoull cannot overflow and throw. Signs and
            // comma lists fail the digit test.
            if (value.empty() || value.size() > 18 || !std::all_of(value.begin(), value.end(), ::isdigit))
                return Fail(400, "malformed Content-Length");
            const std::size_t n = std::stoull(std::string(value));
            if (length && *length != n) return Fail(400, "conflicting Content-Length");
            length = n;
        } else if (name == "transfer-encoding") {
            if (Lower(value) != "chunked") return Fail(501, "transfer encoding not supported");
            chunked = true;
        } else if (name == "connection") {
            const std::string v = Lower(value);
            // When one value names both, close wins.
            if (v.find("close") != std::string::npos) keepAlive = false;
            if (v.find("keep-alive") != std::string::npos && v.find("close") == std::string::npos)
                keepAlive = true;
        } else if (name == "expect") {
            if (Lower(value) != "100-continue") return Fail(417, "expectation not supported");
            expect = true;
        }
        request_.headers.emplace_back(std::move(name), std::string(value));
    }
    request_.keepAlive = keepAlive;
    // Both framings at once is how requests are smuggled past a proxy: refuse it.
    if (chunked && length) return Fail(400, "both Content-Length and Transfer-Encoding");
    if (length && *length > limits_.maxBody) return Fail(413, "request body too large");
    if (chunked) {
        phase_ = Phase::ChunkSize;
    } else if (length && *length > 0) {
        remaining_ = *length;
        phase_ = Phase::Body;
    } else {
        phase_ = Phase::Done;
    }
    // The client is told to go on only when a body is still due.
    continue_ = expect && phase_ != Phase::Done;
    return Result::NeedMore;
}

HttpRequestParser::Result HttpRequestParser::Parse(std::string& in) {
    for (;;) {
        switch (phase_) {
            case Phase::Head: {
                // Blank lines before a request are allowed (some clients end a body with one).
                if (scanned_ == 0) {
                    std::size_t skip = 0;
                    while (skip < in.size() && (in[skip] == '\r' || in[skip] == '\n')) ++skip;
                    in.erase(0, skip);
                }
                std::size_t end = std::string::npos;
                // The head ends at LF LF or LF CR LF. In "GET / HTTP/1.1\r\n\r\n" the LF at index
                // 15 matches and end becomes 18, just past the blank line.
                for (std::size_t i = scanned_; i < in.size() && end == std::string::npos; ++i) {
                    if (in[i] != '\n') continue;
                    if (i + 1 < in.size() && in[i + 1] == '\n') end = i + 2;
                    if (i + 2 < in.size() && in[i + 1] == '\r' && in[i + 2] == '\n') end = i + 3;
                }
                if (end == std::string::npos) {
                    if (in.size() > limits_.maxHeadBytes) return Fail(431, "request head too large");
                    // The buffer may stop in the middle of "\n\r\n", so the next scan starts two
                    // bytes back: after 100 bytes, at index 98.
                    scanned_ = in.size() > 2 ? in.size() - 2 : 0;
                    // A nonzero scanned_ also marks the head as begun, so blank lines are not
                    // skipped again. Starting at 1 misses nothing, since the skip above leaves no
                    // line break at index 0.
                    if (!in.empty() && scanned_ == 0) scanned_ = 1;  // started
                    return Result::NeedMore;
                }
                if (end > limits_.maxHeadBytes) return Fail(431, "request head too large");
                const std::string head = in.substr(0, end);
                in.erase(0, end);
                if (ParseHead(head) == Result::Error) return Result::Error;
                break;
            }
            case Phase::Body: {
                const std::size_t n = std::min(remaining_, in.size());
                request_.body.append(in, 0, n);
                in.erase(0, n);
                remaining_ -= n;
                if (remaining_ > 0) return Result::NeedMore;
                phase_ = Phase::Done;
                break;
            }
            case Phase::ChunkSize:
            case Phase::Trailers: {
                std::size_t used = 0;
                auto line = Line(in, &used);
                if (!line) {
                    // The unfinished line counts too, so a line that never ends cannot grow the
                    // buffer without bound.
                    if (overhead_ + in.size() > limits_.maxHeadBytes)
                        return Fail(413, "request body too large");
                    return Result::NeedMore;
                }
                // Adds up size lines, chunk endings and trailers over the whole request. None of
                // these count toward maxBody, so many tiny chunks need this separate limit.
                overhead_ += used;
                if (overhead_ > limits_.maxHeadBytes) return Fail(413, "request body too large");
                const std::string_view l = *line;
                if (phase_ == Phase::Trailers) {
                    // Trailer lines are dropped, not added to headers. After the erase only the
                    // length of l may be used, as its bytes were in the buffer.
                    in.erase(0, used);
                    if (l.empty()) phase_ = Phase::Done;
                    break;
                }
                const std::string_view digits = Trim(l.substr(0, l.find(';')));
                std::size_t size = 0;
                if (digits.empty()) return Fail(400, "malformed chunk size");
                for (char c : digits) {
                    const int d = HexDigit(c);
                    if (d < 0) return Fail(400, "malformed chunk size");
                    size = size * 16 + static_cast<std::size_t>(d);
                    // Testing after each digit stops a long number as soon as it passes maxBody.
                    // For "1a" size goes 1, then 1 * 16 + 10 = 26.
                    if (size > limits_.maxBody) return Fail(413, "request body too large");
                }
                in.erase(0, used);
                if (request_.body.size() + size > limits_.maxBody) return Fail(413, "request body too large");
                remaining_ = size;
                // A chunk of size zero ends the body; trailers up to a blank line follow.
                phase_ = size == 0 ? Phase::Trailers : Phase::ChunkData;
                break;
            }
            case Phase::ChunkData: {
                const std::size_t n = std::min(remaining_, in.size());
                request_.body.append(in, 0, n);
                in.erase(0, n);
                remaining_ -= n;
                if (remaining_ > 0) return Result::NeedMore;
                phase_ = Phase::ChunkDataEnd;
                break;
            }
            case Phase::ChunkDataEnd: {
                // A lone CR may be the first half of CR LF, so the next byte decides.
                if (in.empty() || (in[0] == '\r' && in.size() < 2)) return Result::NeedMore;
                if (in[0] == '\n') {
                    in.erase(0, 1);
                } else if (in[0] == '\r' && in[1] == '\n') {
                    in.erase(0, 2);
                } else {
                    return Fail(400, "malformed chunk");
                }
                overhead_ += 2;
                phase_ = Phase::ChunkSize;
                break;
            }
            case Phase::Done:
                // Repeated calls give the same answer and leave the buffer alone until Take or
                // Reset.
                return Result::Complete;
        }
    }
}

}  // namespace carrom::backend
