#pragma once
// An object's own sound (a cushion's knock, a piece's click, a pocket, the striker's shot), played
// through the same sound back end as the AudioManager's table.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/presentation/SoundSource.h"

namespace game {

class SoundEmitter : public engine::Component {
  public:
    std::string soundName;
    float volume = 1;

    explicit SoundEmitter(std::string name = "") : soundName(std::move(name)) {}
    void Play();
    void Stop();
    bool isPlaying() const;

  private:
    std::unique_ptr<SoundSource> source_;
};

}  // namespace game
