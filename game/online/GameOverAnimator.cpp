/*
 * Slides an avatar to one of two places, driven by elapsed time and two flags that exclude each
 * other. AnimateWinner or AnimateLooser starts the slide, Update ends it, and ResetToStartPosition
 * undoes it.
 */
#include "game/online/GameOverAnimator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

void GameOverAnimator::AnimateWinner() {
    animateWinner = true;
    animateLooser = false;
    animateWinnerDuration = 0;
    if (winnerTag) winnerTag->SetActive(false);
}

void GameOverAnimator::AnimateLooser() {
    animateLooser = true;
    animateWinner = false;
    animateWinnerDuration = 0;
    if (winnerTag) winnerTag->SetActive(false);
}

void GameOverAnimator::ResetToStartPosition() {
    const bool left = gameObject().name.find("avatar_left") != std::string::npos;
    transform().SetLocalPosition(left ? AvatarLeftPosition : AvatarrightPosition);
    if (winnerTag) winnerTag->SetActive(false);
    animateWinner = animateLooser = false;
    animateWinnerDuration = 0;
}

void GameOverAnimator::Update() {
    if (!animateWinner && !animateLooser) return;
    animateWinnerDuration += engine::Time::deltaTime();
    // A duration of zero or less jumps straight to the end instead of dividing by it.
    const float f =
        animateWinnerEndDuration > 0 ? std::clamp(animateWinnerDuration / animateWinnerEndDuration, 0.0f, 1.0f) : 1.0f;
    const engine::Vector3 target = animateWinner ? winPosition : looserPosition;
    const engine::Vector3 at = transform().localPosition();
    // Moves by a share of the distance still left, so the slide isn't linear; at f = 1 it lands on
    // the target.
    transform().SetLocalPosition(at + (target - at) * f);
    if (animateWinnerDuration > animateWinnerEndDuration) {
        if (animateWinner && winnerTag) winnerTag->SetActive(true);
        animateWinner = animateLooser = false;
    }
}

}  // namespace game
