/*
 * Compares the object's name exactly with each generated dot name, so "Dot (40)" and "Dot (07)"
 * both give -1 and log nothing.
 */
#include "game/striker/MaskScript.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

int MaskScript::collided(const engine::GameObject& dot) {
    for (int n = 0; n < kDots; ++n) {
        const std::string name = "Dot (" + std::to_string(n) + ")";
        if (dot.name != name) continue;
        engine::Log::Info(name + " collided");
        return n;
    }
    return -1;
}

}  // namespace game
