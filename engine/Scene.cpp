/*
 * Owns the game objects, runs their components' hooks and switches between registered scenes.
 * Destroying and loading are only requested during a frame: flags and queues record them, and
 * ProcessEndOfFrame carries them out, so objects are not freed while the update loops walk over
 * them. Components wait in pendingStart_ until RunPendingStarts starts them, and the update passes
 * skip those not yet started. The hook lists hold raw pointers into objects_, so they are cleaned
 * before the objects are freed.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/SequenceRunner.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Built on first use, so scenes can be registered from static initializers in other files whatever
// their order.
std::map<std::string, Scene::Builder>& Registry() {
    static std::map<std::string, Scene::Builder> r;
    return r;
}
// Returns a reference to the pointer, so callers can both read and replace the current scene.
Scene*& CurrentScene() {
    static Scene* s = nullptr;
    return s;
}

}  // namespace

Scene::~Scene() {
    // Runs while this scene is still the current one, so OnDisable and OnDestroy hooks can still
    // call Scene::Current.
    DestroyAll();
    if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene& Scene::Current() {
    if (!CurrentScene()) {
        std::fprintf(stderr, "[error] no engine is running: create an engine::Engine first\n");
        std::abort();
    }
    return *CurrentScene();
}

bool Scene::HasCurrent() { return CurrentScene() != nullptr; }
void Scene::MakeCurrent() { CurrentScene() = this; }

GameObject& Scene::CreateObject(const std::string& objectName, GameObject* parent) {
    if (!CurrentScene()) CurrentScene() = this;
    auto obj = std::make_unique<GameObject>(*this, objectName);
    obj->id_ = ++objectCounter_;
    GameObject& ref = *obj;
    // The vector holds pointers, so the returned reference stays valid when it grows.
    objects_.push_back(std::move(obj));
    if (parent) {
        ref.transform().SetParent(&parent->transform(), false);
        // The persistent mark is copied at creation, so a child made later under a persistent
        // parent also survives a scene switch.
        ref.persistent_ = parent->persistent_;
    }
    return ref;
}

// Returns the first match in creation order. Objects flagged for destruction are passed over at
// once, though they exist until the end of the frame.
GameObject* Scene::Find(const std::string& objectName) const {
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->name == objectName && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(const std::string& objectName) const {
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->name == objectName) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& t) const {
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->tag == t && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& t) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->tag == t && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->pendingDestroy_) return;
    if (delaySeconds > 0) {
        // Nothing is flagged yet: until its time comes the object is found, updated and drawn as
        // usual.
        delayed_.push_back({Ref<GameObject>(object), nullptr, Time::time() + delaySeconds});
        return;
    }
    // The object and its descendants go at the end of the frame; until then they are still
    // there but no longer found, updated or drawn.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    destroyQueued_ = true;
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // Set before any hook runs, so a second Destroy from inside OnDisable returns at the check
    // above. OnDisable is called now, OnDestroy at the end of the frame.
    component->destroyed_ = true;
    SequenceRunner::Get().ForgetOwner(component);
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        component->OnDisable();
    }
    destroyQueued_ = true;
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the whole tree from its root, because an object cannot outlive a scene
    // switch in place if its parents are destroyed.
    GameObject* root = object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->persistent_ = true;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
}

void Scene::Register(const std::string& sceneName, Builder builder) { Registry()[sceneName] = std::move(builder); }
bool Scene::IsRegistered(const std::string& sceneName) { return Registry().count(sceneName) > 0; }
std::vector<std::string> Scene::RegisteredNames() {
    std::vector<std::string> out;
    // The registry is an ordered map, so the names come out sorted.
    for (auto& [n, b] : Registry()) out.push_back(n);
    return out;
}

void Scene::LoadScene(const std::string& sceneName) {
    if (!IsRegistered(sceneName)) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    if (!CurrentScene()) CurrentScene() = this;
    // Only one name is kept, so of several calls in a frame the last one wins. The running scene
    // goes on until the end of the frame.
    pendingLoad_ = sceneName;
}

std::shared_ptr<AsyncOperation> Scene::LoadSceneAsync(const std::string& sceneName) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = sceneName;
    if (!IsRegistered(sceneName)) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded because it has not been added to the build settings");
        // An unknown scene gives an operation that is already done, so code waiting on isDone does
        // not hang.
        op->isDone = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void Scene::Track(Component* c) {
    if (c->wantsFixedUpdate_) fixedUpdaters_.push_back(c);
    if (c->wantsUpdate_) updaters_.push_back(c);
    if (c->wantsLateUpdate_) lateUpdaters_.push_back(c);
}

// Reads the flag inside each component, so it must run before the destroyed ones are freed.
void Scene::DropDestroyedFromHooks() {
    auto gone = [](Component* x) { return x->destroyed_; };
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
}

// Starts the queued components that are active and puts the others back in the queue. It goes
// round again while Start calls queue new ones, so those start in the same call.
void Scene::RunPendingStarts() {
    // Components waiting for their object to be switched on are looked at again only when a new
    // one was queued or some object's activity changed.
    if (pendingStart_.empty()) return;
    if (!startsDirty_ && startsCheckedAt_ == GameObject::hierarchyVersion()) return;
    while (!pendingStart_.empty()) {
        startsDirty_ = false;
        // The lists trade storage instead of allocating anew each time (a Start that comes back
        // here simply finds the spare list empty).
        std::vector<Component*> batch;
        // The queue is emptied into batch first, because a Start may create components and so add
        // to pendingStart_ during the loop.
        batch.swap(pendingStart_);
        pendingStart_.swap(startBatch_);
        pendingStart_.clear();
        for (Component* c : batch) {
            // Components destroyed before starting are skipped (their object is gone or flagged).
            if (c->started_ || c->destroyed_ || c->gameObject_->pendingDestroy_) continue;
            if (!c->isActiveAndEnabled()) {
                pendingStart_.push_back(c);  // starts when it is enabled
                continue;
            }
            // Set before the call, so a Start that leads back into this method does not start the
            // component twice.
            c->started_ = true;
            c->Start();
        }
        batch.clear();
        startBatch_.swap(batch);
        if (!startsDirty_) break;  // nothing new was queued by those Starts
    }
    startsCheckedAt_ = GameObject::hierarchyVersion();
}

namespace {
// Index loops: a hook may create components (appended, picked up once started).
template <class Hook>
void RunHook(const std::vector<Component*>& list, Hook hook) {
    // The size is read again on every turn and the pointer is copied out first, as growth may move
    // the vector's storage under a hook.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->started() && c->isActiveAndEnabled() && !c->gameObject().isPendingDestroy()) hook(c);
    }
}
}  // namespace

void Scene::RunFixedUpdate() {
    RunHook(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdate() {
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        // The flags on the component itself are tested first; the object's place in the hierarchy
        // is looked at only for those that pass.
        if (c->updateIdle_ || !c->started_ || !c->enabled_ || c->destroyed_) continue;
        GameObject& o = *c->gameObject_;
        if (o.activeInHierarchy() && !o.isPendingDestroy()) c->Update();
    }
}

void Scene::RunLateUpdate() {
    RunHook(lateUpdaters_, [](Component* c) { c->LateUpdate(); });
}

// Runs the closing hooks of one object but does not free it; the caller does that afterwards. All
// its OnDisable calls come before its first OnDestroy, so a component can still reach its siblings
// while shutting down.
void Scene::DestroyNow(GameObject* o) {
    for (auto& c : o->components_) {
        if (c->enabledCalled_) {
            // Cleared before the call so that OnDisable runs once for each enabling. Destroy on a
            // component has already done this for its own.
            c->enabledCalled_ = false;
            if (!c->destroyed_) c->OnDisable();
        }
    }
    for (auto& c : o->components_) {
        SequenceRunner::Get().ForgetOwner(c.get());
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
    }
    // Refs to the object and its components read null from here on.
    for (auto& c : o->components_) c->life_.reset();
    o->life_.reset();
}

// Works in a fixed order: timed destroys that are due, then flagged objects and components, then
// asynchronous loads, then a plain load. A scene switch therefore starts from a list that has
// already been cleaned.
void Scene::ProcessEndOfFrame() {
    double now = Time::time();
    for (size_t i = 0; i < delayed_.size();) {
        // The small margin absorbs rounding in the time sums: an object due at 2.0 goes at
        // 1.9999995 instead of a frame later.
        if (now + 1e-6 >= delayed_[i].at) {
            auto d = delayed_[i];
            // The entry is copied and removed before Destroy is called. The index stays, because
            // the next entry has moved into this place.
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
            // The object may have gone already (destroyed sooner, or a scene load); only act on live ones.
            GameObject* target = d.object;
            bool alive = target && std::any_of(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == target; });
            if (alive) Destroy(target, 0);
        } else {
            ++i;
        }
    }

    while (destroyQueued_) {
        // Cleared before the hooks run, so a component destroyed from inside one of them brings
        // another pass.
        destroyQueued_ = false;
        std::vector<GameObject*> doomed;
        for (auto& o : objects_)
            if (o->pendingDestroy_) doomed.push_back(o.get());
        // Hooks run for all doomed objects before any is freed, so an OnDestroy can still touch
        // another object that goes in the same pass.
        for (GameObject* o : doomed) DestroyNow(o);
        for (GameObject* o : doomed) {
            // A surviving parent would otherwise keep a pointer to a freed child. The children are
            // walked through a copy, because SetParent changes the list.
            o->transform().SetParent(nullptr, false);
            for (Transform* c : std::vector<Transform*>(o->transform().children())) c->SetParent(nullptr, false);
        }
        // These two sweeps read the components and their objects, so they have to come before the
        // objects are erased.
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_ || c->gameObject_->pendingDestroy_; });
        DropDestroyedFromHooks();
        std::erase_if(objects_, [](auto& o) { return o->pendingDestroy_; });
        // Destroyed components on live objects.
        for (auto& o : objects_) {
            // The dead components are moved out of the object first and freed when this vector
            // goes out of scope, after their OnDestroy. By then neither the object nor the hook
            // lists point to them.
            std::vector<std::unique_ptr<Component>> dead;
            for (auto& c : o->components_)
                if (c->destroyed_) dead.push_back(std::move(c));
            std::erase_if(o->components_, [](auto& c) { return !c; });
            if (!dead.empty()) DropDestroyedFromHooks();
            for (auto& c : dead) {
                std::erase(pendingStart_, c.get());
                if (c->awoken_) c->OnDestroy();
                c->life_.reset();
            }
        }
    }

    for (auto& op : asyncLoads_) {
        // From 0 the progress goes 0.3, 0.6, 0.9 and then stays there until activation is allowed;
        // the switch below sets it to 1.
        if (op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + 0.3f);
    }
    for (size_t i = 0; i < asyncLoads_.size(); ++i) {
        auto op = asyncLoads_[i];
        if (op->progress >= 0.9f && op->allowSceneActivation) {
            // Taken off the list before the switch, so a builder that requests another load does
            // not disturb it. The copied shared pointer keeps the operation alive.
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            SwitchTo(op->sceneName);
            op->progress = 1.0f;
            op->isDone = true;
            break;  // one switch per frame
        }
    }
    if (!pendingLoad_.empty()) {
        // The request is moved out and cleared before the switch, so a LoadScene call made by the
        // builder itself is kept for the next frame.
        std::string next = std::move(pendingLoad_);
        pendingLoad_.clear();
        SwitchTo(next);
    }
}

// Destroys everything not marked persistent and then runs the new scene's builder. Callers have
// checked that the name is registered.
void Scene::SwitchTo(const std::string& sceneName) {
    for (auto& o : objects_)
        if (!o->persistent_) o->pendingDestroy_ = true;
    destroyQueued_ = true;
    // Reuse the destruction path for the old scene's objects.
    while (destroyQueued_) {
        destroyQueued_ = false;
        std::vector<GameObject*> doomed;
        for (auto& o : objects_)
            if (o->pendingDestroy_) doomed.push_back(o.get());
        for (GameObject* o : doomed) DestroyNow(o);
        for (GameObject* o : doomed) o->transform().SetParent(nullptr, false);
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_ || c->gameObject_->pendingDestroy_; });
        DropDestroyedFromHooks();
        std::erase_if(objects_, [](auto& o) { return o->pendingDestroy_; });
    }
    // Timed destroys are dropped with the old scene, including those for objects that persist.
    delayed_.clear();
    name_ = sceneName;
    ++loadCount_;
    Time::levelLoadTime_ = Time::time_;
    Log::Info("Loading scene " + sceneName);
    // Runs last, so the builder already sees the new name, load count and load time, and its
    // objects follow the persistent ones in the list.
    Registry()[sceneName](*this);
}

std::vector<Component*> Scene::DrawList() const {
    std::vector<Component*> out;
    for (auto& o : objects_) {
        if (o->pendingDestroy_ || !o->activeInHierarchy()) continue;
        for (auto& c : o->components_)
            if (c->enabled_ && !c->destroyed_ && c->IsDrawable()) out.push_back(c.get());
    }
    // Orders by sortingOrder, then by creation. Components with order and index (1, 5), (0, 9) and
    // (1, 2) come out as (0, 9), (1, 2), (1, 5).
    std::stable_sort(out.begin(), out.end(), [](Component* a, Component* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->creationIndex_ < b->creationIndex_;
    });
    return out;
}

void Scene::DestroyAll() {
    // All objects are flagged before the first hook runs, persistent ones too, so Find no longer
    // returns any of them during the teardown.
    for (auto& o : objects_) o->pendingDestroy_ = true;
    for (auto& o : objects_) DestroyNow(o.get());
    for (auto& o : objects_) o->transform().SetParent(nullptr, false);
    // These lists hold raw pointers to components, so they are emptied before the objects that own
    // them.
    pendingStart_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    objects_.clear();
}

}  // namespace engine
