/*
 * Holds the single physics world, created on the first Get call.
 */
#include "engine/Physics2D.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::Step(float /*dt*/) {}
void PhysicsWorld::Reset() {}

}  // namespace engine
