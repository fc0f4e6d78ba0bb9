#pragma once
// One blocking connection to Redis (hiredis), shared by the backend's shared rank and the relay's
// room directory. Every call is bounded by the connection's time-out; a connection that failed once
// stays broken, and its owner opens a new one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct redisContext;

namespace carrom::redis {

struct Address {
    std::string host;
    int port = 6379;
    std::string Text() const { return host + ":" + std::to_string(port); }
};

// "redis://HOST:PORT" (or "redis://HOST", port 6379). nullopt with a reason when it is not one.
std::optional<Address> ParseUrl(const std::string& url, std::string* error);

// The connection is lost, refused or timed out (never a command's own error reply).
struct ConnectionError : std::runtime_error {
    explicit ConnectionError(const std::string& what, bool timedOut = false)
        : std::runtime_error(what), timedOut(timedOut) {}
    // Redis took longer than the time-out to answer (it may be hung): a retry would wait as long again.
    bool timedOut;
};

struct Reply {
    enum class Type { Nil, Integer, String, Status, Error, Array };
    Type type = Type::Nil;
    long long integer = 0;
    std::string text;  // string, status and error replies
    std::vector<Reply> elements;

    bool IsNil() const { return type == Type::Nil; }
    bool IsError() const { return type == Type::Error; }
};

class Connection {
  public:
    // Throws ConnectionError when Redis cannot be reached within timeoutMs.
    Connection(const Address& address, int timeoutMs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one command; throws ConnectionError when the connection fails.
    Reply Run(const std::vector<std::string>& args);
    // Sends every command at once and reads the replies in order (one round trip).
    std::vector<Reply> Pipeline(const std::vector<std::vector<std::string>>& commands);
    // A Lua script; atomic on the server. Sent by its digest, and whole only the first time.
    Reply Eval(const std::string& script, const std::vector<std::string>& keys,
               const std::vector<std::string>& args);
    bool Broken() const { return broken_; }

  private:
    void Fail(const std::string& what);
    Reply Read();
    // SCRIPT LOAD: caches the script on the server and remembers its digest ("" if refused).
    std::string Load(const std::string& script);

    std::unique_ptr<redisContext, void (*)(redisContext*)> c_;
    bool broken_ = false;
    std::map<std::string, std::string> digests_;  // script -> digest
};

}  // namespace carrom::redis
