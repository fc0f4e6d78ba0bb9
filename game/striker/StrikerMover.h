#pragma once
// The handle under the board that slides the striker along its baseline. Dragging it sideways
// moves the handle and the bound striker to the same x, clamped to the baseline's ends. Online
// it also streams the new position to the opponent (event 101), at most once per moveCooldown.
#include <cstdint>
#include <functional>

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class SoundEmitter;

class StrikerMover : public engine::Component {
public:
    engine::Transform* leftEnd = nullptr;
    engine::Transform* rightEnd = nullptr;
    engine::Transform* strikerPosition = nullptr;
    engine::Vector3 end{};
    SoundEmitter* source = nullptr;
    // The striker is not the handle's: online it goes with its network view (a lost connection,
    // leaving), so the handle only watches it and its colliders.
    engine::Ref<engine::Collider2D> strikerCollider;  // the striker's touch area
    engine::Ref<engine::Collider2D> scollider;        // the striker's own collider
    static constexpr std::uint8_t MOVE_STRIKER = 101;
    engine::Ref<engine::GameObject> striker;
    bool isDragging = false;
    engine::Vector3 lastMovement{};
    bool animateStriker = false;
    float animateStrikerDuration = 0;
    float animateStrikerEndDuration = 0.2f;
    float lastMoveTime = -1000.0f;
    float moveCooldown = 0.1f;

    // Online the match binds this to the network event; it gets each position to send.
    std::function<void(engine::Vector3)> raiseMoveEvent;
    // Striker look for SetStriker (set by the scene: strikerIndex -> apply look to the handle).
    std::function<void(int)> applyStrikerLook;

    void SetStriker(engine::GameObject* strikerObject, int strikerIndex);
    void AnimateStrikerHandlerToCenter();
    void MoveStriker() {}

    void Start() override;
    void Update() override;
};

}  // namespace game
