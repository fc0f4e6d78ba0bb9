/*
 * Keeps each component's lifecycle calls in step with whether its object is active. Attach and
 * PropagateActive share the awoken_ and enabledCalled_ flags, which keep Awake from being repeated
 * on reactivation and let OnDisable follow only an earlier OnEnable. An object is active when its
 * own flag and those of all its ancestors are on, and that answer is cached until the hierarchy
 * version changes. The static functions forward to a scene: the current one for creating and
 * finding, the object's own for destroying and keeping.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"
#include "engine/SequenceRunner.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ComputeActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

// The owner, index and tracking are set before Awake, which may already use them. On an inactive
// object the component is only stored; PropagateActive wakes it on activation.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->creationIndex_ = scene_.NextCreationIndex();
    components_.push_back(std::move(component));
    scene_.Track(c);
    if (activeInHierarchy() && !pendingDestroy_) {
        // Set before the call, so that toggling the object's activity inside Awake does not run
        // Awake again.
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled or destroyed the component or deactivated the object, so all
        // three are checked afresh.
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy()) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
        scene_.QueueStart(c);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    // Must come between the flag change and the second read, or activeInHierarchy() would return
    // the cached old answer. Under an inactive parent both reads are false, so only the flag
    // changes and no callbacks run.
    HierarchyChanged();
    bool isActive = activeInHierarchy();
    if (wasActive != isActive) PropagateActive(isActive);
}

// Components are visited by index because Awake or OnEnable may attach more, and growing the
// vector would invalidate iterators. The newcomers are visited too, but their flags keep Awake and
// OnEnable from running twice.
void GameObject::PropagateActive(bool becameActive) {
    // Children whose own flag is off are unaffected.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (becameActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
                scene_.QueueStart(c);
            }
            // Activity is read again because an earlier callback in this pass may have switched
            // the object off.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            // Deactivation stops the object's sequences, as on the engine it mimics.
            SequenceRunner::Get().StopAll(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    // The list is copied because callbacks further down may add or move children while it is
    // walked.
    for (Transform* child : std::vector<Transform*>(transform_.children()))
        if (child->gameObject().activeSelf_) child->gameObject().PropagateActive(becameActive);
}

GameObject* GameObject::GetChild(int index) const {
    Transform* t = transform_.GetChild(index);
    return t ? &t->gameObject() : nullptr;
}

// A path is split at its first slash, and the first part may match at any depth. For "a/b", the
// first "a" found is final: if it has no "b" below it, the result is null even when another "a"
// has one.
GameObject* GameObject::FindChild(const std::string& path) const {
    size_t slash = path.find('/');
    if (slash != std::string::npos) {
        GameObject* first = FindChild(path.substr(0, slash));
        return first ? first->FindChild(path.substr(slash + 1)) : nullptr;
    }
    for (Transform* child : transform_.children())
        if (child->gameObject().name == path) return &child->gameObject();
    // Direct children were all tried first, so a nearer match wins over one deeper in an earlier
    // sibling.
    for (Transform* child : transform_.children())
        if (GameObject* g = child->gameObject().FindChild(path)) return g;
    return nullptr;
}

GameObject& GameObject::Create(const std::string& n, GameObject* parent) { return Scene::Current().CreateObject(n, parent); }
GameObject* GameObject::Find(const std::string& n) { return Scene::Current().Find(n); }
GameObject* GameObject::FindWithTag(const std::string& t) { return Scene::Current().FindWithTag(t); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    return Scene::Current().FindGameObjectsWithTag(t);
}
void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (object) object->scene().Destroy(object, delaySeconds);
}
void GameObject::Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(component);
}
void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) object->scene().DontDestroyOnLoad(object);
}

}  // namespace engine
