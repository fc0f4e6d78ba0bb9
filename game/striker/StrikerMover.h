#pragma once
// The handle under the board that slides the striker along its baseline. Dragging it sideways
// moves the handle and the bound striker to the same x, clamped to the baseline's ends. Online
// it also streams the new position to the opponent (event 101), at most once per moveCooldown.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CircleCollider2D;
class Collider2D;
class GameObject;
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
    engine::Collider2D* strikerCollider = nullptr;  // the striker's touch area
    engine::Collider2D* scollider = nullptr;        // the striker's own collider
    static constexpr std::uint8_t MOVE_STRIKER = 101;
    engine::GameObject* striker = nullptr;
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
