/*
 * Wraps a blocking hiredis context so that callers see plain Reply values and one exception type.
 * Commands go through Pipeline, which queues them all and then reads one reply for each; Run is a
 * pipeline of one, and Load and Eval build on Run. An error reply from Redis is returned as a
 * value, while a transport failure goes through Fail, which marks the connection broken for good
 * and throws. The script digests live as long as the connection object.
 */
#include "services/redis/RedisConnection.h"

#include <hiredis.h>

#include "protocol/HostPort.h"

#include <cerrno>
#include <cstring>

namespace carrom::redis {

namespace {

// Copies the whole reply tree, nested arrays included, so the hiredis original can be freed at
// once. Text is copied by length, which keeps NUL bytes inside it. A null pointer gives Nil.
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
        // Nil, and reply types not listed above, keep the default type Nil.
        default:
            break;
    }
    return out;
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
    auto parsed = protocol::ParseHostPort(rest, {1, 6379});
    if (!parsed || parsed->host.find('/') != std::string::npos)
        return fail("wants redis://HOST:PORT with a port from 1 to 65535, got '" + url + "'");
    return Address{parsed->host, parsed->port};
}

Connection::Connection(const Address& address, int timeoutMs) : c_(nullptr, redisFree) {
    // Whole seconds and the rest in microseconds: 1500 ms becomes 1 s and 500000 us.
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    c_.reset(redisConnectWithTimeout(address.host.c_str(), address.port, tv));
    // hiredis returns null when it cannot allocate, and otherwise a context whose err is set on
    // failure.
    if (!c_ || c_->err) {
        const std::string why = c_ ? c_->errstr : "out of memory";
        broken_ = true;
        throw ConnectionError("cannot reach Redis at " + address.Text() + ": " + why);
    }
    // The time-out given above covers connecting only; this one bounds each later read and write.
    redisSetTimeout(c_.get(), tv);
    redisEnableKeepAlive(c_.get());
}

Connection::~Connection() = default;

// Always throws, so callers need no return after it. errno is saved first because later calls may
// change it.
void Connection::Fail(const std::string& what) {
    const int error = errno;
    broken_ = true;
    // A blocking socket reports an expired time-out as EAGAIN or EWOULDBLOCK.
    const bool timedOut = c_ && c_->err == REDIS_ERR_IO && (error == EAGAIN || error == EWOULDBLOCK);
    throw ConnectionError("Redis " + what + ": " + (c_ && c_->errstr[0] ? c_->errstr : "connection lost"),
                          timedOut);
}

Reply Connection::Read() {
    void* raw = nullptr;
    // On a blocking context the first call also sends whatever is still queued.
    if (redisGetReply(c_.get(), &raw) != REDIS_OK || !raw) Fail("read failed");
    auto* r = static_cast<redisReply*>(raw);
    Reply out = Convert(r);
    freeReplyObject(r);
    return out;
}

// If this throws part way, replies already read are dropped and others may still be on their way.
// The connection cannot be used again, since the next command would read an older one's reply.
std::vector<Reply> Connection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    if (broken_) Fail("connection already failed");
    for (const auto& args : commands) {
        std::vector<const char*> argv;
        std::vector<size_t> lens;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        // Only queues the command. Lengths are passed along, so arguments may hold any bytes.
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

std::string Connection::Load(const std::string& script) {
    Reply r = Run({"SCRIPT", "LOAD", script});
    if (r.type != Reply::Type::String) return {};  // a script Redis refuses: EVAL reports why
    // Keyed by the full script text, so an edited script gets its own digest.
    digests_[script] = r.text;
    return r.text;
}

Reply Connection::Eval(const std::string& script, const std::vector<std::string>& keys,
                       const std::vector<std::string>& args) {
    // Redis names a cached script by the digest SCRIPT LOAD returns; a server that forgot it
    // (SCRIPT FLUSH) answers NOSCRIPT and is given the script again.
    auto known = digests_.find(script);
    // The layout is command, digest, key count, keys, arguments. EVAL takes the same one with the
    // script in place of the digest, so the retries below replace only the first entries.
    std::vector<std::string> argv = {"EVALSHA", known != digests_.end() ? known->second : Load(script),
                                     std::to_string(keys.size())};
    argv.insert(argv.end(), keys.begin(), keys.end());
    argv.insert(argv.end(), args.begin(), args.end());
    auto forgotten = [](const Reply& r) { return r.IsError() && r.text.rfind("NOSCRIPT", 0) == 0; };
    if (!argv[1].empty()) {
        Reply r = Run(argv);
        if (!forgotten(r)) return r;
        argv[1] = Load(script);
        // Reloads and retries once; if the digest is unknown again, control falls through to EVAL.
        if (!argv[1].empty() && !forgotten(r = Run(argv))) return r;
    }
    // Not loadable (a syntax error, say): EVAL answers with the reason.
    argv[0] = "EVAL";
    argv[1] = script;
    return Run(argv);
}

}  // namespace carrom::redis
