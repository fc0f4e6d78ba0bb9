#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

// The services that outlive a scene keep one class-wide instance: the first copy to wake claims the
// slot and its object survives scene loads; a later copy logs "Duplicate <Class> instance found.
// Destroying this instance." and destroys its own object, so the first one stays. Returns whether
// `self` is the kept instance. Call from Awake.
template <class T>
bool ClaimPersistentInstance(T*& slot, T& self, std::string_view className) {
    if (slot && slot != &self) {
        engine::Log::Warning("Duplicate " + std::string(className) +
                             " instance found. Destroying this instance.");
        engine::GameObject::Destroy(&self.gameObject());
        return false;
    }
    slot = &self;
    engine::GameObject::DontDestroyOnLoad(&self.gameObject());
    return true;
}

// Call from OnDestroy: the slot is cleared when the kept object goes.
template <class T>
void ReleasePersistentInstance(T*& slot, T& self) {
    if (slot == &self) slot = nullptr;
}

}  // namespace game
