/*
 * Maps template names to factories in one process-wide table and builds a networked object with
 * the factory its instantiate info names.
 */
#include "game/online/NetworkTemplates.h"

#include "engine/Log.h"

namespace game {

std::map<std::string, NetworkTemplates::Factory>& NetworkTemplates::Table() {
    // Created on the first call, so registering works even during static initialisation.
    static std::map<std::string, Factory> table;
    return table;
}

void NetworkTemplates::Register(const std::string& name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Table()[name] = std::move(factory);
}

bool NetworkTemplates::Has(const std::string& name) {
    return Table().count(name) > 0;
}

engine::GameObject* NetworkTemplates::Build(engine::Scene& scene, const carrom::mp::InstantiateInfo& info) {
    auto it = Table().find(info.TemplateName);
    if (it == Table().end()) {
        engine::Log::Warning("No template named " + info.TemplateName +
                             "; the networked object is not built");
        return nullptr;
    }
    return &it->second(scene, info);
}

}  // namespace game
