/*
 * Plays one named sound for its object through a source made on the first Play and then kept;
 * volume is read again at every Play.
 */
#include "game/presentation/SoundEmitter.h"

#include "engine/GameObject.h"
#include "game/presentation/AudioManager.h"

namespace game {

void SoundEmitter::Play() {
    if (!source_) source_ = AudioManager::CreateSource(gameObject(), soundName, volume);
    if (!source_) return;
    source_->SetVolume(volume);
    source_->Play();
}

void SoundEmitter::Stop() {
    if (source_) source_->Stop();
}

bool SoundEmitter::isPlaying() const {
    return source_ && source_->isPlaying();
}

}  // namespace game
