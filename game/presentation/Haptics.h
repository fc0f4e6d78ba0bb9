#pragma once
// The game's vibrations, honouring the player's "vibrate" switch (stored key "vibrate", on when 1,
// default 1). The audio switches do not affect it.
namespace game {

class Haptics {
  public:
    static constexpr int kScorePopupMs = 125;  // each streak pop-up of an online match

    static bool Enabled();
    // Vibrates the device for `milliseconds` when the switch is on.
    static void Vibrate(int milliseconds);
};

}  // namespace game
