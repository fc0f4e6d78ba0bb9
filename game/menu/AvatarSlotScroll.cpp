#include "game/menu/AvatarSlotScroll.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/menu/LevelManager.h"
#include "game/presentation/AudioManager.h"

namespace game {

void AvatarSlotScroll::ShowAvatar(int index) {
    if (slotImage && index >= 0 && static_cast<size_t>(index) < avatarList.size())
        slotImage->SetSprite(avatarList[static_cast<size_t>(index)]);
}

void AvatarSlotScroll::StartScrollingAnimation() {
    AudioManager::Play(AudioManager::PLAY_TICK);
    if (avatarList.empty() || !slotContainer) return;
    isScrolling = true;
    stopTime_ = -1;
    height_ = slotContainer->rect().height;
    slotContainer->anchoredPosition = {0, 0};
    ShowAvatar(currentIndex);
    if (entruCoin) {
        auto* s = LevelManager::instance;
        entruCoin->text = s && s->gameMode == GameMode::MULTIPLAYER ? std::to_string(2 * static_cast<int>(s->gameBet))
                                                                    : "";
    }
}

void AvatarSlotScroll::SetStopIndex(int stopIndex) {
    if (!isScrolling || avatarList.empty() || !slotContainer) return;
    const int n = static_cast<int>(avatarList.size());
    targetIndex = ((stopIndex % n) + n) % n;
    isScrolling = false;
    stopTime_ = 0;
    stopFrom_ = slotContainer->anchoredPosition;
    stopTo_ = {0, -height_ * static_cast<float>((targetIndex + n - currentIndex) % n)};
}

void AvatarSlotScroll::Update() {
    if (!slotContainer || avatarList.empty()) return;
    const float dt = engine::Time::deltaTime();
    if (isScrolling) {
        slotContainer->anchoredPosition.y -= scrollSpeed * dt;
        if (height_ > 0 && -slotContainer->anchoredPosition.y >= height_) {
            slotContainer->anchoredPosition.y = 0;
            currentIndex = (currentIndex + 1) % static_cast<int>(avatarList.size());
            ShowAvatar(currentIndex);
        }
        return;
    }
    if (stopTime_ < 0) return;
    stopTime_ += dt;
    const float f = stopDuration > 0 ? std::clamp(stopTime_ / stopDuration, 0.0f, 1.0f) : 1.0f;
    slotContainer->anchoredPosition = engine::Vector2::Lerp(stopFrom_, stopTo_, f);
    if (f >= 1) {
        stopTime_ = -1;
        slotContainer->anchoredPosition = {0, 0};
        currentIndex = targetIndex;
        ShowAvatar(currentIndex);
    }
}

void AvatarSlotScroll::StartFast() { AudioManager::Play(AudioManager::PLAY_PVPFAST); }
void AvatarSlotScroll::StartFast2() { AudioManager::Play(AudioManager::PLAY_PVPSwordStart); }
void AvatarSlotScroll::StartFast3() { AudioManager::Play(AudioManager::PLAY_PVPElectrik); }

}  // namespace game
