/*
 * Keeps the app's version text and a quit flag for the life of the process, and passes a quit on
 * to the running engine.
 */
#include "platform/device/AppInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#ifndef CARROM_APP_VERSION
#define CARROM_APP_VERSION "1.0"
#endif

namespace platform {

namespace {
std::string& VersionSlot() {
    static std::string version = CARROM_APP_VERSION;
    return version;
}
bool& QuitSlot() {
    static bool quit = false;
    return quit;
}
}  // namespace

const std::string& AppInfo::Version() {
    return VersionSlot();
}

void AppInfo::SetVersion(const std::string& version) {
    VersionSlot() = version;
}

void AppInfo::Quit() {
    // Set first, so quitRequested answers true even when there is no engine instance to stop.
    QuitSlot() = true;
    engine::Log::Info("Application: quit requested");
    if (engine::Engine* e = engine::Engine::Instance()) e->Quit();
}

bool AppInfo::quitRequested() {
    return QuitSlot();
}

}  // namespace platform
