#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/TicketSigner.h"
#include "services/backend/AddressBudget.h"
#include "services/backend/FileBody.h"
#include "services/backend/Ranking.h"
#include "services/backend/Store.h"

namespace carrom::backend {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;  // beside the content type and length
    std::shared_ptr<const FileBody> file = nullptr;            // sent instead of body when set
};

// Who sent a request: what it claims to be and where it came from.
struct Caller {
    std::string authorization;  // the Authorization header's value, empty when there was none
    std::string address;        // the client's address, the key of per-address budgets
};

// Limits on what a request may carry; anything beyond is refused with 4xx before storage sees it.
struct Limits {
    static constexpr size_t kMaxBody = 16 * 1024;
    static constexpr size_t kMaxPhone = 32;
    static constexpr size_t kMaxMatchId = 128;
    static constexpr size_t kMaxName = 256;
    static constexpr size_t kMaxReason = 500;
    static constexpr int kDefaultTop = 50;
    static constexpr int kMaxTop = 100;
};

// What one number or one address may write, past which the answer is 429 with Retry-After.
struct WriteBudgets {
    int64_t reportsPerDay = 20;           // per reporting number, counted in the UTC day
    int64_t blocksPerNumber = 500;        // and the block list a number may read back
    int64_t newNumbersPerHour = 60;       // per address: numbers it gives a device key for the first time
    int64_t anonymousReportsPerHour = 20; // per address: reports that name no reporting number
};

// The backend's behaviour, free of any HTTP library: each handler takes the request's body or
// query value and returns the status and body to answer with.
class BackendService {
  public:
    // ranking: where ranks come from; without one, an in-memory order built from the store.
    BackendService(Store& store, std::string publicUrl, std::unique_ptr<Ranking> ranking = nullptr,
                   WriteBudgets budgets = {});

    // The relay the directory names: its UDP HOST:PORT for the desktop game, its WebSocket URL
    // (ws://HOST:PORT) for the browser. Either may be empty (then the directory leaves it out).
    void SetRelay(std::string udpAddress, std::string webSocketUrl) {
        relayUdp_ = std::move(udpAddress);
        relayWebSocket_ = std::move(webSocketUrl);
    }
    // From now on a result counts only with a valid match ticket signed by this key, and the
    // balances devices send are bounded by what the game can pay (protocol/Economy.h).
    void RequireTickets(protocol::TicketSigner signer);

    Reply Directory();
    Reply SaveMatch(const std::string& body, const Caller& caller);
    Reply Leaderboard(const std::optional<std::string>& limit);
    Reply Profile(const std::optional<std::string>& phoneNumber);
    Reply Prize();
    Reply Winners();
    Reply Block(const std::string& body, const Caller& caller);
    Reply BlockedList(const std::optional<std::string>& blocker, const Caller& caller);
    Reply Report(const std::string& body, const Caller& caller);
    Reply Page(const std::string& path);
    Reply Image(const std::string& name);

    static Reply Error(int status, const std::string& message);
    static Reply TooMany(int64_t retryAfterSeconds, const std::string& message);
    // An absolute address on this server for a path relative to its root.
    std::string Address(const std::string& path) const;

  private:
    std::string relayUdp_;
    std::string relayWebSocket_;
    std::string Absolute(const std::string& maybeRelative) const;
    // Checks the caller's device key against the number's; a number without one is claimed by it
    // when mayClaim. An error answer when the caller may not write (or read) for the number.
    std::optional<Reply> Authorize(const std::string& phoneNumber, const Caller& caller, bool mayClaim);

    Store& store_;
    std::optional<protocol::TicketSigner> tickets_;
    WriteBudgets budgets_;
    AddressBudget newNumbers_;
    AddressBudget anonymousReports_;
    std::string base_;  // public URL without a trailing slash
    std::unique_ptr<Ranking> ranks_;
    std::mutex imageMutex_;
    std::map<std::string, std::string> pngCache_;
};

bool IsValidUtf8(const std::string& s);
// Shows only the last four characters, so a list of other players never reveals their numbers.
std::string MaskedNumber(const std::string& phoneNumber);

}  // namespace carrom::backend
