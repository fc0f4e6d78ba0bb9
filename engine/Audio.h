#pragma once
// Sound: clips synthesised in memory, sources that play them, and a recorder of what played.
//
// Audio::Init(headless) picks the output: SDL_mixer on the audio device, or, headless (or when
// no device could be opened, which is logged), a silent sink that keeps time on the game clock
// so isPlaying() behaves as it would with a device. Without Init the silent sink is used. Every
// play request is also written to AudioRecorder, so tests can assert what played.
//
// Timing: Play() starts at once (restarting a sound that already plays); a clip plays for
// length / pitch seconds unless it loops; Stop() ends it at once. A disabled or destroyed
// source stops its sounds, and refuses to play (with a logged warning). Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class AudioClip {
  public:
    static constexpr int kFrequency = 44100;  // every clip is mono at this rate

    // Samples in -1..1 (clamped) or 16-bit; other rates are resampled to kFrequency.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& samples,
                                                int frequency = kFrequency);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::vector<int16_t> samples,
                                                int frequency = kFrequency);

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int frequency() const { return kFrequency; }
    float length() const { return static_cast<float>(samples_.size()) / kFrequency; }  // seconds

    // Per-output data (a mixer chunk per pitch), made on first play.
    std::shared_ptr<void> outputData;

  private:
    AudioClip(std::string name, std::vector<int16_t> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    std::string name_;
    std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSource : public Component {
  public:
    AudioSource() { SetUpdateIdle(true); }  // it has work each frame only while a sound plays
    ~AudioSource() override;

    AudioClipPtr clip;
    float volume = 1;  // 0..1 (clamped); changes reach a playing sound within the frame
    bool loop = false;
    float pitch = 1;    // playback speed (and so length): 2 plays an octave up in half the time
    bool mute = false;  // plays on silently

    void Play();
    void Stop();  // the clip and any one-shots
    bool isPlaying() const;
    // Plays a clip over whatever plays, at volume × volumeScale, without touching `clip`.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool CanPlay() const;
    float EffectiveVolume(float scale = 1) const;
    long voice_ = 0;
    std::vector<long> oneShots_;
    float appliedVolume_ = -1;
};

struct PlayedSound {
    std::string clip;
    float volume;  // what was heard: 0 when muted
    double time;   // game time of the request
    bool loop;
    float pitch;
    bool oneShot;
    std::string object;  // the source's object
};

class AudioRecorder {
  public:
    // Oldest first; the oldest are dropped past kCapacity so a long session stays small.
    static const std::deque<PlayedSound>& Played();
    static int Count(const std::string& clipName);
    static const PlayedSound* Last(const std::string& clipName = "");
    static void Clear();
    static constexpr size_t kCapacity = 4096;
};

class Audio {
  public:
    static void Init(bool headless);
    static void Shutdown();
    static bool deviceOpen();  // true when sound reaches a real device
    // Holds every playing sound where it is (the page's tab hidden) and lets them go on again.
    static void SetPaused(bool paused);
};

}  // namespace engine
