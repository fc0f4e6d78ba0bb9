/*
 * Delivers OnEnable and OnDisable for the enabled switch and hands sequences and delayed calls to
 * the shared SequenceRunner. They are registered with this component as owner, which is how they
 * can be stopped together, and the destructor makes the runner forget that owner.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/SequenceRunner.h"

namespace engine {

Component::~Component() { SequenceRunner::Get().ForgetOwner(this); }

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new value is stored even when no callback may run now.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (value && !enabledCalled_) {
        // Set before the callback, so a handler that calls SetEnabled(false) gets its matching
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

SequenceId Component::StartCoroutine(Sequence sequence) {
    if (destroyed_) return {};
    return SequenceRunner::Get().Start(sequence.Release(), this);
}
void Component::StopCoroutine(SequenceId id) { SequenceRunner::Get().Stop(id); }
void Component::StopAllCoroutines() { SequenceRunner::Get().StopAll(this); }

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    SequenceRunner::Get().Invoke(this, std::move(call), delaySeconds, 0);
}
void Component::InvokeRepeating(std::function<void()> call, float firstDelay, float period) {
    // Invoke passes period 0 for a single call, so a period of 0 or less is raised to 1e-6 here.
    SequenceRunner::Get().Invoke(this, std::move(call), firstDelay, period > 0 ? period : 1e-6);
}
void Component::CancelInvoke() { SequenceRunner::Get().CancelInvokes(this); }
bool Component::IsInvoking() const { return SequenceRunner::Get().IsInvoking(this); }

}  // namespace engine
