/*
 * Builds a table of synthesised sounds, gives the entries their sources, and plays or stops them
 * by name. The constructor fills `sounds` with clips only; Start adds the sources, and only on the
 * manager that holds `instance` after Awake, so earlier requests find nothing to play. The static
 * Play and Stop forward to that instance. CreateSource makes separate players outside the table,
 * which share the cached clips and the same source factory.
 */
#include "game/presentation/AudioManager.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/PersistentInstance.h"
#include "game/presentation/SoundSynth.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

using platform::PlayerPrefs;

// The engine's audio source on the owner object; the source component dies with its object, as does
// whoever holds this (a component of the same object), so the destructor leaves it alone.
class EngineSoundSource : public SoundSource {
  public:
    EngineSoundSource(engine::GameObject& owner, const AudioManager::Sound& sound)
        : source_(owner.AddComponent<engine::AudioSource>()) {
        source_.clip = sound.clip;
        source_.volume = sound.volume;
        source_.loop = sound.loop;
        source_.pitch = sound.pitch;
    }
    void Play() override { source_.Play(); }
    void Stop() override { source_.Stop(); }
    bool isPlaying() const override { return source_.isPlaying(); }
    void SetVolume(float volume) override { source_.volume = volume; }
    float volume() const override { return source_.volume; }

  private:
    engine::AudioSource& source_;
};

// A function-local static is built on first use, so a factory can be set without depending on the
// order in which files initialise their globals.
AudioManager::SourceFactory& Factory() {
    static AudioManager::SourceFactory factory;
    return factory;
}

std::unique_ptr<SoundSource> MakeSource(const AudioManager::Sound& sound, engine::GameObject& owner) {
    // An empty factory selects the engine source, so passing an empty one to SetSourceFactory
    // restores the default.
    if (Factory()) return Factory()(sound, owner);
    return std::make_unique<EngineSoundSource>(owner, sound);
}

}  // namespace

engine::AudioClipPtr AudioManager::ClipFor(std::string_view soundName) {
    // std::less<> lets a string_view be looked up without building a string first.
    static std::map<std::string, engine::AudioClipPtr, std::less<>> cache;
    auto it = cache.find(soundName);
    if (it == cache.end()) {
        PcmClip pcm = SoundSynth::Make(soundName);
        // The entry is stored under pcm.name while lookups use soundName, so reusing a clip relies
        // on the synthesiser returning the name it was asked for.
        it = cache.emplace(pcm.name, engine::AudioClip::FromFloat(pcm.name, pcm.samples, pcm.sampleRate))
                 .first;
    }
    return it->second;
}

const std::vector<std::string_view>& AudioManager::AllSoundNames() {
    static const std::vector<std::string_view> names = {
        PLAY_PLACE_CARD,
        PLAY_HIT_CARD,
        PLAY_ADD_CARD,
        PLAY_WIN,
        PLAY_LOSE,
        PLAY_CLICK,
        PLAY_PLAYER_JOINED,
        PLAY_PLAYER_TURN,
        PLAY_TICK,
        PLAY_CHAT,
        PLAY_COIN_COLLECT,
        PLAYER_LEFT,
        GAME_OVER,
        PLAY_POINT_SCORED,
        PLAY_FOUL,
        PLAY_STRIKER_DRAG,
        PLAY_GEM_AQUIRED,
        PLAY_LODARSTART,
        PLAY_LODAREND,
        PLAY_PVPFAST,
        PLAY_PVPSwordStart,
        PLAY_PVPElectrik,
        PLAY_EMOJI_1,
        PLAY_EMOJI_2,
        PLAY_EMOJI_3,
        PLAY_EMOJI_4,
        PLAY_EMOJI_5,
        PLAY_EMOJI_6,
        PLAY_REDPOT_COMPLETE,
        PLAY_REDPOT_PUCKHIT,
        PLAY_REDPOT_HOLKHIT,
        PLAY_TICKEND,
        PLAY_BG,
        PLAY_Score_Amazing,
        PLAY_Score_CarromMaster,
        PLAY_Score_cool1,
        PLAY_Score_Legendary,
        PLAY_Score_onFire,
        PLAY_Score_Unstoppable,
        PLAY_Score_CarromKing,
        PLAY_Score_Invincible,
        PLAY_Score_DevineShot,
        PLAY_RematchTimer,
    };
    return names;
}

std::vector<AudioManager::Sound> AudioManager::StandardSounds() {
    std::vector<Sound> list;
    for (std::string_view name : AllSoundNames()) {
        Sound s;
        s.name = std::string(name);
        s.clip = ClipFor(name);
        // These sounds repeat until something stops them; the others end with their clip.
        s.loop = name == PLAY_BG || name == PLAY_TICK || name == PLAY_RematchTimer;
        // The music's 0.6 is only a starting value: Start calls PlaySoundBG with 1, which
        // overwrites it when music is switched on.
        s.volume = name == PLAY_BG ? 0.6f : 1.0f;
        list.push_back(std::move(s));
    }
    return list;
}

std::unique_ptr<SoundSource> AudioManager::CreateSource(engine::GameObject& owner, std::string_view soundName,
                                                        float volume, bool loop) {
    // This entry is a local that ends with the call, so a factory must copy what it needs and not
    // keep the reference. The player made here is not in `sounds`: StopSound cannot reach it, and
    // its own Play does not read the "audio" switch.
    Sound sound;
    sound.name = std::string(soundName);
    sound.clip = ClipFor(soundName);
    sound.volume = volume;
    sound.loop = loop;
    return MakeSource(sound, owner);
}

void AudioManager::Play(std::string_view soundName) {
    if (instance) instance->PlaySound(soundName);
}

void AudioManager::Stop(std::string_view soundName) {
    if (instance) instance->StopSound(soundName);
}

void AudioManager::SetSourceFactory(SourceFactory factory) {
    // Only sources made after this call use the new factory; existing ones stay as they are.
    Factory() = std::move(factory);
}

AudioManager::AudioManager() : sounds(StandardSounds()) {}

void AudioManager::Awake() {
    ClaimPersistentInstance(instance, *this, "AudioManager");
}

void AudioManager::Start() {
    // A second manager that did not become the instance makes no sources and starts no second
    // music.
    if (instance != this) return;
    for (Sound& s : sounds) s.source = MakeSource(s, gameObject());
    PlaySoundBG(PLAY_BG, 1);
}

void AudioManager::OnDestroy() {
    ReleasePersistentInstance(instance, *this);
}

// An entry that has no source yet counts as not found, which makes a request before Start a silent
// no-op. The pointer refers into `sounds`, so it must not be kept across a change to that vector.
AudioManager::Sound* AudioManager::FindPlayable(std::string_view soundName) {
    for (Sound& s : sounds)
        if (s.name == soundName && s.source) return &s;
    return nullptr;
}

void AudioManager::PlaySound(std::string_view soundName) {
    // A missing key reads as 1, so sound is on until the player switches it off.
    if (PlayerPrefs::GetInt("audio", 1) != 1) return;
    if (Sound* s = FindPlayable(soundName)) s->source->Play();
}

void AudioManager::PlaySoundBG(std::string_view soundName, float volum) {
    if (PlayerPrefs::GetInt("audioBG", 1) != 1) return;
    if (Sound* s = FindPlayable(soundName)) {
        // A volume of 1.5 becomes 1 and -0.2 becomes 0. The value stays on the source for later
        // plays.
        s->source->SetVolume(std::clamp(volum, 0.0f, 1.0f));
        s->source->Play();
    }
}

// No switch is read here, so a sound started earlier can still be stopped after its switch goes
// off.
void AudioManager::StopSound(std::string_view soundName) {
    for (Sound& s : sounds)
        if (s.name == soundName && s.source && s.source->isPlaying()) {
            s.source->Stop();
            return;
        }
}

}  // namespace game
