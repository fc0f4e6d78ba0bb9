#include "services/redis/RedisConnection.h"

#include <hiredis.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace carrom::redis {

namespace {

Reply Convert(const redisReply* r) {
    Reply out;
    if (!r) return out;
    switch (r->type) {
        case REDIS_REPLY_INTEGER:
            out.type = Reply::Type::Integer;
            out.integer = r->integer;
            break;
        case REDIS_REPLY_STRING:
            out.type = Reply::Type::String;
            out.text.assign(r->str, r->len);
            break;
        case REDIS_REPLY_STATUS:
            out.type = Reply::Type::Status;
            out.text.assign(r->str, r->len);
            break;
        case REDIS_REPLY_ERROR:
            out.type = Reply::Type::Error;
            out.text.assign(r->str, r->len);
            break;
        case REDIS_REPLY_ARRAY:
            out.type = Reply::Type::Array;
            for (size_t i = 0; i < r->elements; ++i) out.elements.push_back(Convert(r->element[i]));
            break;
        default:
            break;
    }
    return out;
}

// SHA-1 of a script, the name Redis caches it under (EVALSHA).
std::string Sha1Hex(const std::string& text) {
    uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::string m = text;
    const uint64_t bits = static_cast<uint64_t>(text.size()) * 8;
    m.push_back(static_cast<char>(0x80));
    while (m.size() % 64 != 56) m.push_back(0);
    for (int i = 7; i >= 0; --i) m.push_back(static_cast<char>(bits >> (8 * i)));
    auto rol = [](uint32_t v, int n) { return (v << n) | (v >> (32 - n)); };
    for (size_t block = 0; block < m.size(); block += 64) {
        uint32_t w[80];
        for (int i = 0; i < 16; ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(&m[block + 4 * i]);
            w[i] = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
        }
        for (int i = 16; i < 80; ++i) w[i] = rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            uint32_t f, k;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const uint32_t t = rol(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = rol(b, 30);
            b = a;
            a = t;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    char out[41];
    for (int i = 0; i < 5; ++i) std::snprintf(out + 8 * i, 9, "%08x", h[i]);
    return std::string(out, 40);
}

}  // namespace

std::optional<Address> ParseUrl(const std::string& url, std::string* error) {
    const std::string scheme = "redis://";
    auto fail = [&](const std::string& why) -> std::optional<Address> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (url.rfind(scheme, 0) != 0) return fail("wants redis://HOST:PORT, got '" + url + "'");
    std::string rest = url.substr(scheme.size());
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    Address a;
    const auto colon = rest.rfind(':');
    a.host = colon == std::string::npos ? rest : rest.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        int value = 0;
        auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (ec != std::errc() || p != port.data() + port.size() || value < 1 || value > 65535)
            return fail("bad port in '" + url + "'");
        a.port = value;
    }
    if (a.host.empty() || a.host.find('/') != std::string::npos) return fail("no host in '" + url + "'");
    return a;
}

Connection::Connection(const Address& address, int timeoutMs) : c_(nullptr, redisFree) {
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    c_.reset(redisConnectWithTimeout(address.host.c_str(), address.port, tv));
    if (!c_ || c_->err) {
        const std::string why = c_ ? c_->errstr : "out of memory";
        broken_ = true;
        throw ConnectionError("cannot reach Redis at " + address.Text() + ": " + why);
    }
    redisSetTimeout(c_.get(), tv);
    redisEnableKeepAlive(c_.get());
}

Connection::~Connection() = default;

void Connection::Fail(const std::string& what) {
    const int error = errno;
    broken_ = true;
    const bool timedOut = c_ && c_->err == REDIS_ERR_IO && (error == EAGAIN || error == EWOULDBLOCK);
    throw ConnectionError("Redis " + what + ": " + (c_ && c_->errstr[0] ? c_->errstr : "connection lost"),
                          timedOut);
}

Reply Connection::Read() {
    void* raw = nullptr;
    if (redisGetReply(c_.get(), &raw) != REDIS_OK || !raw) Fail("read failed");
    auto* r = static_cast<redisReply*>(raw);
    Reply out = Convert(r);
    freeReplyObject(r);
    return out;
}

std::vector<Reply> Connection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    if (broken_) Fail("connection already failed");
    for (const auto& args : commands) {
        std::vector<const char*> argv;
        std::vector<size_t> lens;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        if (redisAppendCommandArgv(c_.get(), static_cast<int>(argv.size()), argv.data(), lens.data()) !=
            REDIS_OK)
            Fail("write failed");
    }
    std::vector<Reply> out;
    out.reserve(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) out.push_back(Read());
    return out;
}

Reply Connection::Run(const std::vector<std::string>& args) {
    return std::move(Pipeline({args}).front());
}

Reply Connection::Eval(const std::string& script, const std::vector<std::string>& keys,
                       const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"EVALSHA", Sha1Hex(script), std::to_string(keys.size())};
    argv.insert(argv.end(), keys.begin(), keys.end());
    argv.insert(argv.end(), args.begin(), args.end());
    Reply r = Run(argv);
    if (r.IsError() && r.text.rfind("NOSCRIPT", 0) == 0) {
        argv[0] = "EVAL";
        argv[1] = script;
        r = Run(argv);
    }
    return r;
}

}  // namespace carrom::redis
