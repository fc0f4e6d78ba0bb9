#pragma once
// The multiplayer service as the game's scenes see it. One persistent object owns the process's
// relay client, services it once per frame on the main thread (right after input, before any
// component runs) and binds the client's network views to scene objects: an object created over
// the network is built from its template (NetworkTemplates), carries a NetView with its view id,
// and is destroyed when its view goes. A level load asked by the room loads that scene.
//
// Headless, the game's clock runs as fast as the machine allows, but the relay, the turn timer and
// the other device live in real time; while this service exists a headless run is paced to real
// time (CARROM_HEADLESS_SPEED, default 1, lets tests run it a few times faster).
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class NetView;

class NetworkService : public engine::Component {
  public:
    static inline NetworkService* Instance = nullptr;
    // The stored key that keeps this device's relay identity across restarts (rejoining a room
    // after the game was closed needs it).
    static constexpr const char* kUserIdKey = "relay_user_id";

    // The service, created (persistent) on first use.
    static NetworkService& Ensure(engine::Scene& scene);
    static carrom::mp::MultiplayerClient* ClientOrNull() {
        return Instance ? Instance->client_.get() : nullptr;
    }

    NetworkService();
    ~NetworkService() override;

    carrom::mp::MultiplayerClient& client() { return *client_; }
    // While set, networked objects stream nothing: a device back in its room holds its state until it
    // has heard how the match stands (what it rebuilt from the room is older than that).
    bool holdStreams = false;
    // Whether anything on the board moves now (the match controller answers); the traffic of each
    // frame is counted as moving or resting by it (NetStats).
    std::function<bool()> boardMoving;
    // Connects to the relay of the command line with the game's application id.
    bool Connect(const std::string& gameVersion);
    // The scene object of a live view, or null.
    engine::GameObject* ObjectOf(int viewId) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class NetView;
    void ServiceFrame();
    void Pace();
    void Instantiated(carrom::mp::NetworkView& view, const carrom::mp::InstantiateInfo& info);
    void Destroyed(carrom::mp::NetworkView& view);

    std::unique_ptr<carrom::mp::MultiplayerClient> client_;
    std::map<int, engine::GameObject*> objects_;  // kept by NetView's own Awake / OnDestroy
    int hookId_ = 0;
    double paceSpeed_ = 1;
    bool paced_ = false;
    std::chrono::steady_clock::time_point paceReal_;
    double paceVirtual_ = 0;
    std::chrono::steady_clock::time_point lastCount_{};
    std::uint64_t lastBytes_ = 0;
};

}  // namespace game
