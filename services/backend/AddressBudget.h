#pragma once
// A count of events per client address in fixed windows (an hour, say): Take() says whether one
// more fits in the address's current window, and if not, how long until the next one opens.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace carrom::backend {

class AddressBudget {
  public:
    AddressBudget(int64_t perWindow, int64_t windowSeconds, size_t maxAddresses = 100000)
        : perWindow_(perWindow), window_(windowSeconds), maxAddresses_(maxAddresses) {}

    // nullopt: taken. Otherwise the seconds until the address may try again.
    std::optional<int64_t> Take(const std::string& address, int64_t nowSeconds);

  private:
    struct Entry {
        int64_t windowStart = 0;
        int64_t used = 0;
    };
    std::mutex mutex_;
    int64_t perWindow_, window_;
    size_t maxAddresses_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace carrom::backend
