/*
 * Answers the push and permission calls from one process-wide record: a granted flag that starts
 * true and a request counter. Requesting a permission raises the counter and leaves the flag
 * alone.
 */
#include "platform/device/Notifications.h"

#include "engine/Log.h"

namespace platform {

namespace {
struct State {
    bool granted = true;
    int requests = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Notifications::InitializePush(const std::string& appId) {
    engine::Log::Info("Push: no push service on this platform (application id " + appId + ")");
}

bool Notifications::HasUserAuthorizedPermission(const std::string&) {
    return S().granted;
}

void Notifications::RequestUserPermission(const std::string& permission) {
    ++S().requests;
    engine::Log::Info("Permission: " + permission + " requested (desktop: nothing to ask)");
}

void Notifications::SetGrantedForTests(bool granted) {
    S().granted = granted;
    // Setting the answer also restarts the count, so a test sees only the requests made after this
    // call.
    S().requests = 0;
}

int Notifications::requestCount() {
    return S().requests;
}

}  // namespace platform
