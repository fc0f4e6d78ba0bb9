#pragma once
// A non-owning pointer to a game object or a component that reads null once its target has been
// destroyed, whoever destroyed it (a scene load, a networked destroy, a timed Destroy). Keep one
// wherever a component holds on to an object it does not own across frames; within a frame a
// plain pointer is fine.
//
// It converts to a plain pointer (null when gone), so `if (ref) ref->...` reads as it would with
// one. The target stops being there at the end of the frame that destroyed it, when its OnDestroy
// has run (see Scene); until then it is still the live, if no longer found, object.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/GameObject.h"

namespace engine {

template <class T>
class Ref {
    static_assert(std::is_base_of_v<Component, std::remove_const_t<T>> ||
                      std::is_same_v<GameObject, std::remove_const_t<T>>,
                  "Ref watches game objects and components");

  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }  // NOLINT: stands in for a plain pointer
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    void reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? std::weak_ptr<const bool>(target->lifeToken()) : std::weak_ptr<const bool>();
    }

    T* get() const { return life_.expired() ? nullptr : target_; }
    operator T*() const { return get(); }  // NOLINT: reads as a plain pointer
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine
