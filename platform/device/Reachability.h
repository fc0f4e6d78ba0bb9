#pragma once
// Whether the device has a network to reach the internet through, as the system reports it:
// on the desktop, any network interface other than loopback that is up and has an address.
// Tests set the answer.
#include <optional>

namespace platform {

class Reachability {
  public:
    static bool IsReachable();
    // A fixed answer instead of the system's (nullopt: ask the system again).
    static void SetOverride(std::optional<bool> reachable);
    // What the system itself reports, ignoring the override.
    static bool SystemReportsNetwork();
};

}  // namespace platform
