#include "services/backend/AddressBudget.h"

namespace carrom::backend {

std::optional<int64_t> AddressBudget::Take(const std::string& address, int64_t now) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(address);
    if (it == entries_.end()) {
        // Memory stays bounded whatever the number of addresses: spent windows go first, and when
        // every entry is current the table starts over (a burst of addresses gains one window).
        if (entries_.size() >= maxAddresses_) {
            std::erase_if(entries_, [&](const auto& e) { return now - e.second.windowStart >= window_; });
            if (entries_.size() >= maxAddresses_) entries_.clear();
        }
        it = entries_.emplace(address, Entry{now, 0}).first;
    }
    Entry& e = it->second;
    if (now - e.windowStart >= window_) e = Entry{now, 0};
    if (e.used >= perWindow_) return e.windowStart + window_ - now;
    ++e.used;
    return std::nullopt;
}

}  // namespace carrom::backend
