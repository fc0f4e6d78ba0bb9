#pragma once
// The scene: every live object, and the registry of scene builders by name.
//
// Scenes are built by code: a builder registered under a scene name creates the objects.
// LoadScene(name) takes effect at the end of the current frame: every non-persistent object is
// destroyed (OnDisable, OnDestroy, its sequences cancelled), then the builder runs; the new
// objects get Awake/OnEnable while being built and Start before their first Update.
// LoadSceneAsync reports progress up to 0.9 over a few frames; the switch happens at the end of
// the first frame where allowSceneActivation is true and progress has reached 0.9, after which
// progress is 1 and isDone is true.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();  // the engine's scene
    static bool HasCurrent();
    void MakeCurrent();

    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* Find(const std::string& name) const;  // active objects only, as the engine it mimics
    GameObject* FindIncludingInactive(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (!o->pendingDestroy_ && o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->pendingDestroy_ && o->activeInHierarchy())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    // Inactive objects too (tools and tests that audit a whole scene).
    template <class T>
    std::vector<T*> FindObjectsOfTypeAll() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->pendingDestroy_)
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Scene registry and loading.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& name() const { return name_; }
    int loadCount() const { return loadCount_; }

    // Engine loop entry points.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessEndOfFrame();  // delayed destroys, destruction queue, scene switch
    std::vector<Component*> DrawList() const;
    void DestroyAll();  // engine shutdown
    size_t objectCount() const { return objects_.size(); }
    long NextCreationIndex() { return ++creationCounter_; }
    void QueueStart(Component* c) {
        pendingStart_.push_back(c);
        startsDirty_ = true;
    }
    // Registers a new component for the per-frame hooks it declares.
    void Track(Component* c);

private:
    void DestroyNow(GameObject* object);
    void SwitchTo(const std::string& name);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;  // spare storage for RunPendingStarts
    bool startsDirty_ = false;
    unsigned startsCheckedAt_ = 0;  // hierarchy version of the last look at waiting starts
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    void DropDestroyedFromHooks();
    struct DelayedDestroy {
        // Watched, not held: a target destroyed earlier must not take a later object that was
        // given its address.
        Ref<GameObject> object;
        Component* component;
        double at;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    std::string name_;
    std::string pendingLoad_;
    long creationCounter_ = 0;
    long objectCounter_ = 0;
    int loadCount_ = 0;
    bool destroyQueued_ = false;
};

}  // namespace engine
