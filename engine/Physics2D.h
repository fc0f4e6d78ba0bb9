#pragma once
// 2D physics on Box2D. (Bodies and colliders arrive with the physics layer; the loop already
// calls Step once per fixed step.)

namespace engine {

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    // One fixed step, then trigger and collision callbacks to components.
    void Step(float dt);
    // Drops every body (engine shutdown).
    void Reset();
};

}  // namespace engine
