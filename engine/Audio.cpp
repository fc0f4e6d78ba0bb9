/*
 * Turns samples into mono 16-bit clips, routes play requests to one current output and logs each
 * accepted request. A source holds a voice number from that output for its main clip and a list of
 * numbers for its one-shots; it asks the output whether they still sound. The output and the log
 * are process-wide and created on first use, with a silent output as the default. Update is active
 * only while a main clip is being followed, which Play switches on and Stop or the end of the
 * sound switches off.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/AudioOutput.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Linear interpolation between neighbouring samples. From 22050 Hz the step is 0.5, so 3 samples
// give floor(2 / 0.5) + 1 = 5: the originals with a midpoint between each pair. An unknown rate (0
// or less) or empty input comes back unchanged.
std::vector<float> Resample(const std::vector<float>& in, int from) {
    if (from == AudioClip::kFrequency || from <= 0 || in.empty()) return in;
    double step = static_cast<double>(from) / AudioClip::kFrequency;
    size_t n = static_cast<size_t>(std::floor((in.size() - 1) / step)) + 1;
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double x = i * step;
        size_t k = static_cast<size_t>(x);
        double f = x - k;
        // The last input sample has no right neighbour, so it is used for both ends.
        float b = k + 1 < in.size() ? in[k + 1] : in[k];
        out[i] = static_cast<float>(in[k] * (1 - f) + b * f);
    }
    return out;
}

// Keeps time on the game clock: a voice plays for its length / pitch unless it loops.
class SilentOutput : public AudioOutput {
  public:
    // Few sounds overlap, and every hit of a busy break starts one: a small flat list, ended
    // voices swept out as new ones start.
    long Play(AudioClip& clip, float, float pitch, bool loop) override {
        double now = Time::time();
        std::erase_if(voices_, [now](const Voice& v) { return !v.loop && now >= v.end; });
        // Numbers start at 1, which lets a source use 0 for no voice.
        long id = ++next_;
        // The floor on pitch avoids dividing by zero or a negative: a 1 s clip lasts 0.5 s at
        // pitch 2 and 1000 s at pitch 0.
        voices_.push_back({id, now + clip.length() / std::max(pitch, 1e-3f), loop});
        return id;
    }
    void Stop(long voice) override {
        std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
    }
    bool Playing(long voice) const override {
        // Ended voices stay listed until the next Play, so the end time is checked here. The 1e-9
        // s margin keeps rounding in the clock from stretching a sound into one more frame.
        for (const Voice& v : voices_)
            if (v.id == voice) return v.loop || Time::time() + 1e-9 < v.end;
        return false;
    }
    void SetVolume(long, float) override {}
    bool isDevice() const override { return false; }

  private:
    struct Voice {
        long id;
        double end;
        bool loop;
    };
    std::vector<Voice> voices_;
    long next_ = 0;
};

// Never holds null, since AudioOutput::Set replaces null with a silent output; Current relies on
// that.
std::unique_ptr<AudioOutput>& CurrentOutput() {
    static std::unique_ptr<AudioOutput> output = std::make_unique<SilentOutput>();
    return output;
}

std::deque<PlayedSound>& PlayedLog() {
    static std::deque<PlayedSound> played;
    return played;
}

void Record(const AudioSource& source, const AudioClip& clip, float volume, bool loop, float pitch,
            bool oneShot) {
    auto& played = PlayedLog();
    if (played.size() >= AudioRecorder::kCapacity) played.pop_front();
    played.push_back({clip.name(), volume, Time::time(), loop, pitch, oneShot, source.gameObject().name});
}

}  // namespace

// ---- clips ----

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& samples,
                                                int frequency) {
    std::vector<float> at = Resample(samples, frequency);
    std::vector<int16_t> pcm(at.size());
    // Clamping first keeps loud input from wrapping around in 16 bits. 1.0 becomes 32767, -1.0
    // becomes -32767 and 0.5 rounds to 16384.
    for (size_t i = 0; i < at.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(at[i], -1.0f, 1.0f) * 32767.0f));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::vector<int16_t> samples,
                                                int frequency) {
    if (frequency != kFrequency) {
        std::vector<float> f(samples.size());
        // Dividing by 32768 maps the lowest value, -32768, to exactly -1, so nothing is clamped on
        // the way through FromFloat.
        for (size_t i = 0; i < samples.size(); ++i) f[i] = samples[i] / 32768.0f;
        return FromFloat(std::move(name), f, frequency);
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

// ---- output selection ----

AudioOutput& AudioOutput::Current() {
    return *CurrentOutput();
}

void AudioOutput::Set(std::unique_ptr<AudioOutput> output) {
    CurrentOutput() = output ? std::move(output) : std::make_unique<SilentOutput>();
}

void Audio::Init(bool headless) {
    // Drops the previous output first, so calling Init again does not leave an earlier device
    // open.
    Shutdown();
    if (headless) return;
    AudioOutput::Set(OpenSdlAudio());
}

void Audio::Shutdown() {
    // Read before Set replaces the output, as the answer is lost afterwards. The device output is
    // destroyed before SDL audio is closed under it.
    bool device = AudioOutput::Current().isDevice();
    AudioOutput::Set(nullptr);
    if (device) CloseSdlAudio();
}

void Audio::SetPaused(bool paused) {
    if (AudioOutput::Current().isDevice()) PauseSdlAudio(paused);
}

bool Audio::deviceOpen() {
    return AudioOutput::Current().isDevice();
}

// ---- sources ----

AudioSource::~AudioSource() {
    Stop();
}

float AudioSource::EffectiveVolume(float scale) const {
    // The product is clamped, not each factor: volume 0.8 at scale 0.5 gives 0.4, and at scale 2
    // gives 1.
    return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    // The engine it mimics refuses too; the warning names the object so the scene can be fixed.
    Log::Warning("Can not play a disabled audio source on " + gameObject().name);
    return false;
}

void AudioSource::Play() {
    AudioOutput& out = AudioOutput::Current();
    // The old voice stops before the checks, so Play on a source with no clip, or a disabled one,
    // still silences what it was playing. One-shots carry on.
    if (voice_) out.Stop(voice_);
    voice_ = 0;
    if (!clip || !CanPlay()) return;
    float v = EffectiveVolume();
    voice_ = out.Play(*clip, v, pitch, loop);
    appliedVolume_ = v;
    // Stays idle if the output gave no voice; otherwise Update runs to pass on volume changes and
    // notice the end.
    SetUpdateIdle(voice_ == 0);
    Record(*this, *clip, v, loop, pitch, false);
}

// Can be called repeatedly: disabling, destroying and the destructor all end up here, and a second
// call finds nothing to stop.
void AudioSource::Stop() {
    AudioOutput& out = AudioOutput::Current();
    if (voice_) out.Stop(voice_);
    voice_ = 0;
    for (long v : oneShots_) out.Stop(v);
    oneShots_.clear();
    SetUpdateIdle(true);
}

bool AudioSource::isPlaying() const {
    return voice_ && AudioOutput::Current().Playing(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    AudioOutput& out = AudioOutput::Current();
    // Forgets finished one-shots on each new one, so the list does not grow with every sound
    // played.
    std::erase_if(oneShots_, [&out](long v) { return !out.Playing(v); });
    float v = EffectiveVolume(volumeScale);
    // A one-shot keeps the volume it started with, as Update follows only the main voice; the
    // source is therefore not woken here.
    oneShots_.push_back(out.Play(*oneShot, v, pitch, false));
    Record(*this, *oneShot, v, false, pitch, true);
}

void AudioSource::Update() {
    if (!voice_ || !AudioOutput::Current().Playing(voice_)) {
        voice_ = 0;  // the sound has ended: nothing to follow until the next Play
        SetUpdateIdle(true);
        return;
    }
    float v = EffectiveVolume();
    // Calls the output only when volume or mute has changed the effective value since it was last
    // applied.
    if (v != appliedVolume_) {
        AudioOutput::Current().SetVolume(voice_, v);
        appliedVolume_ = v;
    }
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

// ---- recorder ----

const std::deque<PlayedSound>& AudioRecorder::Played() {
    return PlayedLog();
}

int AudioRecorder::Count(const std::string& clipName) {
    // Counts what the log still holds, so plays dropped past its capacity or cleared are not
    // included.
    return static_cast<int>(
        std::count_if(PlayedLog().begin(), PlayedLog().end(), [&](auto& p) { return p.clip == clipName; }));
}

const PlayedSound* AudioRecorder::Last(const std::string& clipName) {
    // Searches from the newest entry back; an empty name matches any clip. The pointer leads into
    // the log and is valid until that entry is dropped or Clear is called.
    for (auto it = PlayedLog().rbegin(); it != PlayedLog().rend(); ++it)
        if (clipName.empty() || it->clip == clipName) return &*it;
    return nullptr;
}

void AudioRecorder::Clear() {
    PlayedLog().clear();
}

}  // namespace engine
