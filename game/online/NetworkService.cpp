/*
 * Owns the multiplayer client, drives it from a frame hook and turns its events into scene
 * objects. When the client announces a view, Instantiated builds the object and attaches a
 * NetView, which enters itself in objects_ under its view id; Destroyed finds the object there
 * again. NetView also takes itself out when its object dies first, so the map and the client's
 * views can end in either order. ServiceFrame paces headless runs and counts traffic as well.
 */
#include "game/online/NetworkService.h"

#include <cstdlib>
#include <random>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/online/CarromGameManager.h"
#include "game/online/NetStats.h"
#include "game/online/NetValues.h"
#include "game/online/NetView.h"
#include "game/online/NetworkTemplates.h"
#include "game/startup/LaunchOptions.h"
#include "platform/prefs/PlayerPrefs.h"
#include "protocol/Wire.h"

namespace game {

namespace mp = carrom::mp;

namespace {
// Made on the first start and saved at once, so later starts use the same id. Two 64-bit numbers
// give 32 hex digits, which with the terminator fill the 33 bytes.
std::string StoredUserId() {
    std::string id = platform::PlayerPrefs::GetString(NetworkService::kUserIdKey, "");
    if (!id.empty()) return id;
    std::random_device rd;
    std::mt19937_64 rng((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(rng()),
                  static_cast<unsigned long long>(rng()));
    platform::PlayerPrefs::SetString(NetworkService::kUserIdKey, buf);
    platform::PlayerPrefs::Save();
    return buf;
}
}  // namespace

// The object survives level loads, and with it the client's connection and room.
NetworkService& NetworkService::Ensure(engine::Scene& scene) {
    if (Instance) return *Instance;
    engine::GameObject& object = scene.CreateObject("NetworkService");
    scene.DontDestroyOnLoad(&object);
    return object.AddComponent<NetworkService>();
}

NetworkService::NetworkService() : client_(std::make_unique<mp::MultiplayerClient>()) {
    client_->SetLog([](const std::string& line) { engine::Log::Warning(line); });
    client_->AutomaticallySyncScene = true;
    // Text that is not a number reads as 0 and is raised to 0.1, which keeps the division in Pace
    // away from zero.
    if (const char* speed = std::getenv("CARROM_HEADLESS_SPEED"))
        paceSpeed_ = std::max(0.1, std::atof(speed));
}

NetworkService::~NetworkService() = default;

void NetworkService::Awake() {
    // A second service removes itself before it installs a callback or a frame hook, so the first
    // one keeps serving alone.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    client_->UserId = StoredUserId();
    client_->OnInstantiate = [this](mp::NetworkView& v, const mp::InstantiateInfo& info) {
        Instantiated(v, info);
    };
    client_->OnDestroy = [this](mp::NetworkView& v) { Destroyed(v); };
    client_->OnLevelLoad = [](const std::string& level) {
        if (engine::Scene::IsRegistered(level))
            engine::Scene::Current().LoadScene(level);
        else
            engine::Log::Warning("The room asked for an unknown level " + level);
    };
    if (engine::Engine* eng = engine::Engine::Instance())
        hookId_ = eng->AddFrameHook([this] { ServiceFrame(); });
}

void NetworkService::OnDestroy() {
    if (std::getenv("CARROM_NET_STATS")) engine::Log::Info(NetStats::Current().Describe());
    // The hook holds this pointer and must go before the service does. A duplicate that left Awake
    // early has hookId_ 0 and is not Instance, so it disturbs neither the hook nor the callbacks
    // of the first.
    if (engine::Engine* eng = engine::Engine::Instance(); eng && hookId_) eng->RemoveFrameHook(hookId_);
    hookId_ = 0;
    if (Instance == this) {
        client_->OnInstantiate = nullptr;
        client_->OnDestroy = nullptr;
        client_->OnLevelLoad = nullptr;
        Instance = nullptr;
    }
}

bool NetworkService::Connect(const std::string& gameVersion) {
    const LaunchOptions& o = LaunchOptions::Current();
    return client_->Connect(o.relayHost, static_cast<std::uint16_t>(o.relayPort),
                            carrom::protocol::kGameAppId, gameVersion);
}

engine::GameObject* NetworkService::ObjectOf(int viewId) const {
    auto it = objects_.find(viewId);
    return it == objects_.end() ? nullptr : it->second;
}

void NetworkService::ServiceFrame() {
    Pace();
    client_->Service();
    // Traffic of this frame, as moving or resting time.
    auto now = std::chrono::steady_clock::now();
    auto traffic = client_->TrafficTotals();
    std::uint64_t bytes = traffic.sentBytes + traffic.receivedBytes;
    // The first frame has no earlier mark to measure from. The marks below move on outside a room
    // too, so the traffic of connecting and searching is not charged to the first frame in the
    // room. Totals of 5000 and then 5200 bytes add 200 to this frame's side.
    if (lastCount_ != std::chrono::steady_clock::time_point{} && client_->InRoom()) {
        double dt = std::chrono::duration<double>(now - lastCount_).count();
        NetStats& stats = NetStats::Current();
        // With no boardMoving set, the time counts as rest.
        if (boardMoving && boardMoving()) {
            stats.movingSeconds += dt;
            stats.movingBytes += bytes - lastBytes_;
        } else {
            stats.restSeconds += dt;
            stats.restBytes += bytes - lastBytes_;
        }
    }
    lastCount_ = now;
    lastBytes_ = bytes;
}

// Keeps a headless run from outrunning real time, which the client's traffic depends on; with a
// visible frontend it does nothing.
void NetworkService::Pace() {
    engine::Engine* eng = engine::Engine::Instance();
    if (!eng || !eng->frontend().headless()) return;
    auto now = std::chrono::steady_clock::now();
    double virt = engine::Time::time();
    if (!paced_) {
        paced_ = true;
        paceReal_ = now;
        paceVirtual_ = virt;
        return;
    }
    // From a mark at virtual second 10, virtual second 12 at speed 2 is due one real second after
    // the mark. A delay of up to 250 ms leaves the marks alone, so the next frames sleep less and
    // make it up.
    auto due = paceReal_ + std::chrono::duration<double>((virt - paceVirtual_) / paceSpeed_);
    if (due > now) {
        std::this_thread::sleep_until(due);
    } else if (now - due > std::chrono::milliseconds(250)) {
        // A stall (a loaded machine): carry on from here instead of racing to catch up.
        paceReal_ = now;
        paceVirtual_ = virt;
    }
}

void NetworkService::Instantiated(mp::NetworkView& view, const mp::InstantiateInfo& info) {
    if (!engine::Scene::HasCurrent()) return;
    engine::Scene& scene = engine::Scene::Current();
    engine::GameObject* object = NetworkTemplates::Build(scene, info);
    // Without a template the view stays without an object; ObjectOf then gives null and Destroyed
    // has nothing to do.
    if (!object) return;
    object->name = info.TemplateName + "(Clone)";
    object->transform().SetPosition(net::FromProto(info.Position));
    object->transform().SetRotation(net::FromProto(info.Rotation));
    NetView& link = object->AddComponent<NetView>(view.ViewID());
    link.SetCreator(info.Creator);
    // Comes last because listeners use the link at once: NetworkBody reaches the view through it
    // to register for the stream. By now the object also stands in its place.
    for (auto* c : object->GetComponentsInChildren<NetworkInstantiated>(true))
        c->OnPhotonInstantiate(link, info);
}

void NetworkService::Destroyed(mp::NetworkView& view) {
    if (engine::GameObject* object = ObjectOf(view.ViewID())) {
        // Erased before the destruction, so ObjectOf no longer hands out an object that is about
        // to go; NetView::OnDestroy copes with the missing entry.
        objects_.erase(view.ViewID());
        engine::GameObject::Destroy(object);
    }
}

// ---- NetView ----

mp::NetworkView* NetView::view() const {
    mp::MultiplayerClient* client = NetworkService::ClientOrNull();
    return client ? client->View(viewId_) : nullptr;
}

bool NetView::IsMine() const {
    mp::NetworkView* v = view();
    return !v || v->IsMine();
}

// 0 stands for no live view.
int NetView::OwnerActorNr() const {
    mp::NetworkView* v = view();
    return v ? v->OwnerActorNr() : 0;
}

// A later object with the same view id replaces the earlier entry.
void NetView::Awake() {
    if (NetworkService::Instance) NetworkService::Instance->objects_[viewId_] = &gameObject();
}

void NetView::OnDestroy() {
    if (!NetworkService::Instance) return;
    // The view may outlive its object (a scene switch before the room is left): its calls must not
    // reach components that are gone.
    if (mp::NetworkView* v = view()) {
        v->ClearRpcs();
        // A piece whose view is gone stays on record as pocketed; one whose view lives on has
        // only lost its object, and a record of it would point at a destroyed body.
        if (CarromGameManager::Instance) CarromGameManager::Instance->ForgetPieceObject(viewId_);
    }
    auto& objects = NetworkService::Instance->objects_;
    // The entry goes only if it still points to this object; a newer object may have registered
    // under the same id, and its entry must stay.
    if (auto it = objects.find(viewId_); it != objects.end() && it->second == &gameObject())
        objects.erase(it);
}

}  // namespace game
