#include <SDL.h>

#include "engine/ScreenSleep.h"

namespace engine {

namespace {
bool never = false;
bool systemHadSaver = true;
}  // namespace

void ScreenSleep::SetNeverSleep(bool on) {
    if (on == never) return;
    never = on;
    // Without a video subsystem (headless) there is no screen saver to change.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) {
        systemHadSaver = SDL_IsScreenSaverEnabled() == SDL_TRUE;
        SDL_DisableScreenSaver();
    } else if (systemHadSaver) {
        SDL_EnableScreenSaver();
    }
}

bool ScreenSleep::neverSleep() { return never; }

}  // namespace engine
