#pragma once

#include <string_view>

#include "game/presentation/PcmClip.h"

namespace game {

// The game's own sounds, made by code: every AudioManager sound name has its own short clip (clicks,
// ticks, chimes, a foul buzz, a coin jingle, rising streak fanfares) and the background music is a
// quiet pad that loops without a seam. Deterministic: the same name always gives the same samples.
class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // The clip for a sound name; an unknown name gives an empty clip.
    static PcmClip Make(std::string_view soundName);
};

}  // namespace game
