/*
 * Rolls an endless strip of avatars by moving the window's offset; after one cell height the
 * offset returns to zero and the first avatar moves on by one. StartScrollingAnimation begins the
 * roll, SetStopIndex replaces it with a timed glide to the chosen avatar, and Update drives both.
 */
#include "game/menu/AvatarSlotScroll.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/menu/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudWidgets.h"
#include "game/presentation/SlotWindow.h"

namespace game {

void AvatarSlotScroll::ShowAvatar(int index) {
    if (!slotImage || index < 0 || static_cast<size_t>(index) >= avatarList.size()) return;
    if (slotImage->strip.size() != avatarList.size()) slotImage->strip = avatarList;
    slotImage->first = index;
}

void AvatarSlotScroll::StartScrollingAnimation() {
    AudioManager::Play(AudioManager::PLAY_TICK);
    if (avatarList.empty() || !slotContainer) return;
    isScrolling = true;
    stopTime_ = -1;
    height_ = slotContainer->height();
    slotContainer->offset = {0, 0};
    ShowAvatar(currentIndex);
    if (entruCoin) {
        auto* s = LevelManager::instance;
        entruCoin->SetText(s && s->gameMode == GameMode::MULTIPLAYER ? std::to_string(2 * static_cast<int>(s->gameBet))
                                                                     : "");
    }
}

void AvatarSlotScroll::SetStopIndex(int stopIndex) {
    if (!isScrolling || avatarList.empty() || !slotContainer) return;
    const int n = static_cast<int>(avatarList.size());
    // Wraps any integer into the list: with 5 avatars, -1 becomes 4 and 7 becomes 2.
    targetIndex = ((stopIndex % n) + n) % n;
    isScrolling = false;
    stopTime_ = 0;
    stopFrom_ = slotContainer->offset;
    // The distance is in whole cells, forward only: with 5 avatars, current 3 and target 1, (1 + 5
    // - 3) % 5 gives 3 cells. Stopping on the current avatar glides the partial offset back to
    // zero.
    stopTo_ = {0, -height_ * static_cast<float>((targetIndex + n - currentIndex) % n)};
}

void AvatarSlotScroll::Update() {
    if (!slotContainer || avatarList.empty()) return;
    const float dt = engine::Time::deltaTime();
    if (isScrolling) {
        slotContainer->offset.y -= scrollSpeed * dt;
        if (height_ > 0 && -slotContainer->offset.y >= height_) {
            // Any overshoot is dropped, so a long frame moves the reel on by one avatar at most.
            slotContainer->offset.y = 0;
            currentIndex = (currentIndex + 1) % static_cast<int>(avatarList.size());
            ShowAvatar(currentIndex);
        }
        return;
    }
    if (stopTime_ < 0) return;
    stopTime_ += dt;
    const float f = stopDuration > 0 ? std::clamp(stopTime_ / stopDuration, 0.0f, 1.0f) : 1.0f;
    slotContainer->offset = engine::Vector2::Lerp(stopFrom_, stopTo_, f);
    if (f >= 1) {
        stopTime_ = -1;
        // The offset is cleared and the index moved in the same update, so the picture does not
        // jump when the glide lands.
        slotContainer->offset = {0, 0};
        currentIndex = targetIndex;
        ShowAvatar(currentIndex);
    }
}

void AvatarSlotScroll::StartFast() { AudioManager::Play(AudioManager::PLAY_PVPFAST); }
void AvatarSlotScroll::StartFast2() { AudioManager::Play(AudioManager::PLAY_PVPSwordStart); }
void AvatarSlotScroll::StartFast3() { AudioManager::Play(AudioManager::PLAY_PVPElectrik); }

}  // namespace game
