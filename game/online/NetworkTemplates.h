#pragma once
// The templates networked objects are built from, by name ("White", "Black", "Red", "Ball",
// "Trajectory Dots"). The scene that plays online registers them; the same factories serve objects
// this device creates and those other devices create.
#include <functional>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/multiplayer/NetworkTypes.h"

namespace game {

class NetworkTemplates {
  public:
    using Factory = std::function<engine::GameObject&(engine::Scene&, const carrom::mp::InstantiateInfo&)>;

    static void Register(const std::string& name, Factory factory);
    static bool Has(const std::string& name);
    // Null (and a logged warning) for a name nobody registered.
    static engine::GameObject* Build(engine::Scene& scene, const carrom::mp::InstantiateInfo& info);

  private:
    static std::map<std::string, Factory>& Table();
};

}  // namespace game
