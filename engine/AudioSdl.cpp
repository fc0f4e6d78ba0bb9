// Sound on the audio device through SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;     // sounds that can overlap
constexpr int kChunkSize = 1024;  // device buffer in sample frames: ~23 ms of latency
constexpr int kOutChannels = 2;   // the mono clips are written to both sides

// A clip's mixer chunks, one per pitch it was played at (pitch is done by resampling).
struct ClipChunks {
    struct Chunk {
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<int, Chunk> byPitch;  // key: pitch in thousandths
    ~ClipChunks() {
        for (auto& [k, c] : byPitch)
            if (c.chunk) Mix_FreeChunk(c.chunk);  // also halts channels still playing it
    }
};

class SdlOutput : public AudioOutput {
  public:
    SdlOutput() { owner_.assign(kChannels, 0); }

    long Play(AudioClip& clip, float volume, float pitch, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip, pitch);
        long id = ++next_;
        if (!chunk) return id;
        // The volume is set before the start, so a quiet sound never begins with a loud blip.
        int ch = 0;
        while (ch < kChannels && Mix_Playing(ch)) ++ch;
        if (ch == kChannels) return id;  // every channel busy: this sound is dropped
        Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) return id;
        owner_[static_cast<size_t>(ch)] = id;
        channel_[id] = ch;
        return id;
    }
    void Stop(long voice) override {
        int ch = ChannelOf(voice);
        if (ch >= 0) Mix_HaltChannel(ch);
        channel_.erase(voice);
    }
    bool Playing(long voice) const override {
        int ch = ChannelOf(voice);
        return ch >= 0 && Mix_Playing(ch);
    }
    void SetVolume(long voice, float volume) override {
        int ch = ChannelOf(voice);
        if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
    bool isDevice() const override { return true; }

  private:
    int ChannelOf(long voice) const {
        auto it = channel_.find(voice);
        if (it == channel_.end()) return -1;
        // A channel that finished may since play another voice.
        return owner_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
    }

    static Mix_Chunk* ChunkFor(AudioClip& clip, float pitch) {
        if (clip.samples().empty()) return nullptr;
        if (!clip.outputData) clip.outputData = std::make_shared<ClipChunks>();
        auto& chunks = *static_cast<ClipChunks*>(clip.outputData.get());
        int key = std::clamp(static_cast<int>(std::lround(pitch * 1000)), 50, 8000);
        auto& c = chunks.byPitch[key];
        if (c.chunk) return c.chunk;
        const auto& in = clip.samples();
        double step = key / 1000.0;
        size_t frames = std::max<size_t>(1, static_cast<size_t>(in.size() / step));
        c.pcm.resize(frames * kOutChannels);
        for (size_t i = 0; i < frames; ++i) {
            double x = i * step;
            size_t k = std::min(static_cast<size_t>(x), in.size() - 1);
            double f = x - static_cast<double>(k);
            double b = k + 1 < in.size() ? in[k + 1] : in[k];
            auto s = static_cast<int16_t>(std::lround(in[k] * (1 - f) + b * f));
            for (int ch = 0; ch < kOutChannels; ++ch) c.pcm[i * kOutChannels + ch] = s;
        }
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
        return c.chunk;
    }

    std::vector<long> owner_;  // voice per channel
    std::map<long, int> channel_;
    long next_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device: ") + SDL_GetError() + "; sounds are recorded only");
        return nullptr;
    }
    // No format changes allowed: SDL converts to the device, so chunks can be built in this format.
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, kOutChannels, kChunkSize, nullptr, 0) != 0) {
        Log::Warning(std::string("No audio device: ") + Mix_GetError() + "; sounds are recorded only");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlOutput>();
}

void PauseSdlAudio(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void CloseSdlAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
