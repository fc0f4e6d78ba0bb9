#pragma once

namespace game {

// The audio player behind one AudioManager entry, set up with the entry's clip, volume, loop flag and
// pitch when the manager starts.
class SoundSource {
  public:
    virtual ~SoundSource() = default;
    // From the start; a sound that is already playing restarts.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float volume() const = 0;
};

}  // namespace game
