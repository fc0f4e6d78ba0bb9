#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <memory>
#include <utility>
#include <vector>

#include "services/backend/FileBody.h"
#include "services/backend/Ranking.h"
#include "services/backend/Store.h"

namespace carrom::backend {

struct Reply {
    Reply() = default;
    Reply(int s, std::string b, std::string type = "application/json")
        : status(s), body(std::move(b)), contentType(std::move(type)) {}

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;  // sent after Content-Type, as given
    std::shared_ptr<const FileBody> file;                      // sent instead of body when set
};

// Limits on what a request may carry; anything beyond is refused with 4xx before storage sees it.
struct Limits {
    static constexpr size_t kMaxBody = 16 * 1024;
    static constexpr size_t kMaxPhone = 32;
    static constexpr size_t kMaxMatchId = 128;
    static constexpr size_t kMaxName = 256;
    static constexpr size_t kMaxReason = 2000;
    static constexpr int kDefaultTop = 50;
    static constexpr int kMaxTop = 100;
};

// The backend's behaviour, free of any HTTP library: each handler takes the request's body or
// query value and returns the status and body to answer with.
class BackendService {
  public:
    // ranking: where ranks come from; without one, an in-memory order built from the store.
    BackendService(Store& store, std::string publicUrl, std::unique_ptr<Ranking> ranking = nullptr);

    Reply Directory();
    Reply SaveMatch(const std::string& body);
    Reply Leaderboard(const std::optional<std::string>& limit);
    Reply Profile(const std::optional<std::string>& phoneNumber);
    Reply Prize();
    Reply Winners();
    Reply Block(const std::string& body);
    Reply BlockedList(const std::optional<std::string>& blocker);
    Reply Report(const std::string& body);
    Reply Page(const std::string& path);
    Reply Image(const std::string& name);

    static Reply Error(int status, const std::string& message);
    // An absolute address on this server for a path relative to its root.
    std::string Address(const std::string& path) const;

  private:
    std::string Absolute(const std::string& maybeRelative) const;

    Store& store_;
    std::string base_;  // public URL without a trailing slash
    std::unique_ptr<Ranking> ranks_;
    std::mutex imageMutex_;
    std::map<std::string, std::string> pngCache_;
};

bool IsValidUtf8(const std::string& s);
// Shows only the last four characters, so a list of other players never reveals their numbers.
std::string MaskedNumber(const std::string& phoneNumber);

}  // namespace carrom::backend
