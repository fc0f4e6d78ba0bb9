#pragma once
// Push notifications and the runtime permission to show them. The desktop has neither: the
// permission counts as granted and the push service start is only logged.
#include <string>

namespace platform {

class Notifications {
  public:
    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

    static void InitializePush(const std::string& appId);
    static bool HasUserAuthorizedPermission(const std::string& permission);
    // Shows the system's question; the answer is not waited for.
    static void RequestUserPermission(const std::string& permission);
    // Tests: the answer HasUserAuthorizedPermission gives, and how often a request was made.
    static void SetGrantedForTests(bool granted);
    static int requestCount();
};

}  // namespace platform
