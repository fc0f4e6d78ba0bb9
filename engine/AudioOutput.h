#pragma once
// Internal to the engine: where AudioSource voices go. One output is current: the SDL_mixer
// device (AudioSdl.cpp) or the silent sink that keeps time on the game clock.
#include <memory>

#include "engine/Audio.h"

namespace engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Returns a voice id (never 0).
    virtual long Play(AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(long voice) = 0;
    virtual bool Playing(long voice) const = 0;
    virtual void SetVolume(long voice, float volume) = 0;
    virtual bool isDevice() const = 0;

    static AudioOutput& Current();
    static void Set(std::unique_ptr<AudioOutput> output);  // null: the silent sink
};

// Null when no device could be opened (the reason is logged).
std::unique_ptr<AudioOutput> OpenSdlAudio();
void CloseSdlAudio();
void PauseSdlAudio(bool paused);

}  // namespace engine
