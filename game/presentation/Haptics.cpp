/*
 * Gates device vibration behind a stored preference, which is read afresh on every request, so a
 * change applies at once.
 */
#include "game/presentation/Haptics.h"

#include "platform/device/Vibration.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

bool Haptics::Enabled() { return platform::PlayerPrefs::GetInt("vibrate", 1) == 1; }

void Haptics::Vibrate(int milliseconds) {
    if (Enabled()) platform::Vibration::Device().Vibrate(milliseconds);
}

}  // namespace game
