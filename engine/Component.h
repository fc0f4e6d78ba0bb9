#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle (all on the main thread, frame order in Engine.h):
// - Awake: once, when the component is added to an active object, or when its object first
//   becomes active. Then OnEnable.
// - Start: once, before the component's first Update (the frame after it was created, or the
//   same frame when created before the update phase).
// - FixedUpdate: every fixed step (0.02 s) before the physics step; Update once per frame;
//   LateUpdate after every Update.
// - OnTriggerEnter2D/Stay2D/Exit2D and OnCollisionEnter2D/Exit2D: after each physics step, for
//   components on the objects of the two colliders. Stay fires every step while overlapping.
// - OnDisable when the component or its object is switched off; OnDestroy when it is destroyed
//   (end of the frame that asked, or on scene load). Its sequences and Invokes stop then.
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class PhysicsWorld;
class Renderer;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Timed sequences and delayed calls owned by this component.
    SequenceId StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceId id);
    void StopAllCoroutines();
    void Invoke(std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::function<void()> call, float firstDelay, float period);
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Drawing: components that draw return true from IsDrawable and are called in order of
    // sortingOrder (then creation order) each frame.
    virtual bool IsDrawable() const { return false; }
    virtual void Draw(Renderer& /*renderer*/) {}
    virtual int sortingOrder() const { return 0; }

    // What engine::Ref watches: alive until the component is destroyed (made on first use).
    const std::shared_ptr<const bool>& lifeToken() const {
        if (!life_) life_ = std::make_shared<const bool>(true);
        return life_;
    }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // A component with nothing to do each frame (a silent sound, a piece with no glide) may park
    // its Update until it has work again; the frame loop then skips it at no cost.
    void SetUpdateIdle(bool idle) { updateIdle_ = idle; }
    bool updateIdle() const { return updateIdle_; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class PhysicsWorld;  // contact callbacks skip destroyed components
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    bool wantsFixedUpdate_ = true;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool updateIdle_ = false;
    long creationIndex_ = 0;
    mutable std::shared_ptr<const bool> life_;
};

}  // namespace engine
