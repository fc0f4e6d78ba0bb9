#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "game/presentation/SoundSource.h"

namespace game {

// The one process-wide sound player. Every sound is an entry of `sounds` found by its name; the rest of
// the game asks for sounds only through the name constants below. The stored switches "audio" (effects)
// and "audioBG" (music), 1 = on, are read at every request.
class AudioManager : public engine::Component {
  public:
    struct Sound {
        std::string name;
        engine::AudioClipPtr clip;
        float volume = 1;
        bool loop = false;
        float pitch = 1;
        std::unique_ptr<SoundSource> source;  // created when the manager starts
    };

    static constexpr std::string_view PLAY_PLACE_CARD = "place_card";
    static constexpr std::string_view PLAY_HIT_CARD = "hit";
    static constexpr std::string_view PLAY_ADD_CARD = "add_cards";
    static constexpr std::string_view PLAY_WIN = "win";
    static constexpr std::string_view PLAY_LOSE = "lost";
    static constexpr std::string_view PLAY_CLICK = "click";
    static constexpr std::string_view PLAY_PLAYER_JOINED = "player_joined";
    static constexpr std::string_view PLAY_PLAYER_TURN = "player_turn";
    static constexpr std::string_view PLAY_TICK = "tick";
    static constexpr std::string_view PLAY_CHAT = "chat";
    static constexpr std::string_view PLAY_COIN_COLLECT = "coin_collect";
    static constexpr std::string_view PLAYER_LEFT = "player_left";
    static constexpr std::string_view GAME_OVER = "gameover";
    static constexpr std::string_view PLAY_POINT_SCORED = "point_scored";
    static constexpr std::string_view PLAY_FOUL = "foul";
    static constexpr std::string_view PLAY_STRIKER_DRAG = "striker_drag";
    static constexpr std::string_view PLAY_GEM_AQUIRED = "gem_aquired";
    static constexpr std::string_view PLAY_LODARSTART = "game_lodar_start";
    static constexpr std::string_view PLAY_LODAREND = "game_lodar_end";
    static constexpr std::string_view PLAY_PVPFAST = "Serch_PucnchFast";
    static constexpr std::string_view PLAY_PVPSwordStart = "Serch_PucnchSwordStart";
    static constexpr std::string_view PLAY_PVPElectrik = "Serch_PucnchElectrik";
    static constexpr std::string_view PLAY_EMOJI_1 = "Emoji01";
    static constexpr std::string_view PLAY_EMOJI_2 = "Emoji02";
    static constexpr std::string_view PLAY_EMOJI_3 = "Emoji03";
    static constexpr std::string_view PLAY_EMOJI_4 = "Emoji04";
    static constexpr std::string_view PLAY_EMOJI_5 = "Emoji05";
    static constexpr std::string_view PLAY_EMOJI_6 = "Emoji06";
    static constexpr std::string_view PLAY_REDPOT_COMPLETE = "RedPot";
    static constexpr std::string_view PLAY_REDPOT_PUCKHIT = "puckHit";
    static constexpr std::string_view PLAY_REDPOT_HOLKHIT = "holkHit";
    static constexpr std::string_view PLAY_TICKEND = "tickend";
    static constexpr std::string_view PLAY_BG = "bg";
    static constexpr std::string_view PLAY_Score_Amazing = "Amazing";
    static constexpr std::string_view PLAY_Score_CarromMaster = "CarromMaster";
    static constexpr std::string_view PLAY_Score_cool1 = "cool1";
    static constexpr std::string_view PLAY_Score_Legendary = "Legendary";
    static constexpr std::string_view PLAY_Score_onFire = "onFire";
    static constexpr std::string_view PLAY_Score_Unstoppable = "Unstoppable";
    static constexpr std::string_view PLAY_Score_CarromKing = "CarromKing";
    static constexpr std::string_view PLAY_Score_Invincible = "Invincible";
    static constexpr std::string_view PLAY_Score_DevineShot = "DevineShot";
    static constexpr std::string_view PLAY_RematchTimer = "RematchTimer";

    // Every name above, in table order.
    static const std::vector<std::string_view>& AllSoundNames();
    // One entry per sound name with its synthesised clip (clips are made once per process). The tick,
    // the rematch timer and the music loop.
    static std::vector<Sound> StandardSounds();

    // Makes the player of one entry on `owner` (by default an engine AudioSource added to it, set up
    // with the entry's clip, volume, loop and pitch); tests replace it.
    using SourceFactory =
        std::function<std::unique_ptr<SoundSource>(const Sound&, engine::GameObject& owner)>;
    static void SetSourceFactory(SourceFactory factory);

    // A player of its own for an object's sound (a cushion's knock, a pocket, the slide), made the
    // same way as the manager's entries.
    static std::unique_ptr<SoundSource> CreateSource(engine::GameObject& owner, std::string_view soundName,
                                                     float volume = 1, bool loop = false);
    // The synthesised clip of a sound name, made once per process.
    static engine::AudioClipPtr ClipFor(std::string_view soundName);
    // PlaySound / StopSound on the instance when there is one (scenes built without it stay silent).
    static void Play(std::string_view soundName);
    static void Stop(std::string_view soundName);

    static inline AudioManager* instance = nullptr;
    static AudioManager* getInstance() { return instance; }

    AudioManager();
    std::vector<Sound> sounds;

    void PlaySound(std::string_view soundName);
    void PlaySoundBG(std::string_view soundName, float volum);
    void StopSound(std::string_view soundName);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Sound* FindPlayable(std::string_view soundName);
};

}  // namespace game
