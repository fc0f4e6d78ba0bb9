#include "platform/device/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <chrono>

namespace platform {

namespace {
std::optional<bool>& OverrideSlot() {
    static std::optional<bool> value;
    return value;
}
}  // namespace

void Reachability::SetOverride(std::optional<bool> reachable) {
    OverrideSlot() = reachable;
}

bool Reachability::SystemReportsNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        int family = a->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

bool Reachability::IsReachable() {
    if (OverrideSlot()) return *OverrideSlot();
    // Asking the system lists every interface: read it at most once a second of real time, which
    // changes nothing for a 5-second poll and spares a headless run on its fast virtual clock.
    static std::optional<std::chrono::steady_clock::time_point> askedAt;
    static bool answer = false;
    const auto now = std::chrono::steady_clock::now();
    if (!askedAt || now - *askedAt >= std::chrono::seconds(1)) {
        answer = SystemReportsNetwork();
        askedAt = now;
    }
    return answer;
}

}  // namespace platform
