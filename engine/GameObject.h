#pragma once
// A named, tagged object in the scene with a transform and components. The Scene owns objects;
// an object owns its components. Use GameObject::Create (or Scene::CreateObject) to make one.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        if (cachedVersion_ != hierarchyVersion_) {
            cachedActive_ = ComputeActiveInHierarchy();
            cachedVersion_ = hierarchyVersion_;
        }
        return cachedActive_;
    }
    // Bumped by every change of an active flag or a parent: cached activity is then recomputed.
    static void HierarchyChanged() { ++hierarchyVersion_; }
    static unsigned hierarchyVersion() { return hierarchyVersion_; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isPendingDestroy() const { return pendingDestroy_; }
    bool persistent() const { return persistent_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // Only components that declare a per-frame hook are visited for it each frame.
        ref.wantsFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        ref.wantsUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        ref.wantsLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // What engine::Ref watches: alive until the object is destroyed (made on first use).
    const std::shared_ptr<const bool>& lifeToken() const {
        if (!life_) life_ = std::make_shared<const bool>(true);
        return life_;
    }

    GameObject* GetChild(int index) const;
    int childCount() const { return transform_.childCount(); }
    // Finds a descendant by name, or by a "a/b/c" path relative to this object.
    GameObject* FindChild(const std::string& path) const;

    // Conveniences on the current scene (the engine it mimics offers them as statics).
    static GameObject& Create(const std::string& name, GameObject* parent = nullptr);
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static void Destroy(GameObject* object, float delaySeconds = 0);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class Scene;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    bool ComputeActiveInHierarchy() const;
    static inline unsigned hierarchyVersion_ = 1;
    mutable unsigned cachedVersion_ = 0;
    mutable bool cachedActive_ = true;
    void PropagateActive(bool becameActive);

    Scene& scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    long id_ = 0;
    mutable std::shared_ptr<const bool> life_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
