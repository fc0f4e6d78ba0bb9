#pragma once
// Keeping the screen on while a scene needs it (a menu or a match the player watches). Turning
// it off again gives back whatever the system had before.
namespace engine {

class ScreenSleep {
public:
    static void SetNeverSleep(bool on);
    static bool neverSleep();
};

}  // namespace engine
