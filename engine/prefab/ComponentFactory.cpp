/*
 * Keeps one process-wide table from type name to factory and creates components through it. Each
 * access goes through TheRegistry(), which adds the engine's types before it hands the table out;
 * a game type registered under an engine name therefore comes later and replaces it.
 */
#include "engine/prefab/ComponentFactory.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/prefab/EngineComponents.h"

namespace Engine::ComponentFactory {
namespace {

using Registry = std::map<std::string, Factory, std::less<>>;

Registry& TheRegistry() {
  static Registry registry;
  static bool engineTypesAdded = false;
  if (!engineTypesAdded) {
    engineTypesAdded = true;  // first, since registering comes back here
    RegisterEngineComponents();
  }
  return registry;
}

}  // namespace

void Register(std::string type, Factory factory) { TheRegistry()[std::move(type)] = std::move(factory); }

bool Has(std::string_view type) { return TheRegistry().contains(type); }

std::vector<std::string> Types() {
  std::vector<std::string> types;
  for (const auto& entry : TheRegistry()) {
    types.push_back(entry.first);
  }
  return types;
}

Component* Create(std::string_view type, SceneObject& object, const nlohmann::json& config) {
  const Registry& registry = TheRegistry();
  const auto it = registry.find(type);
  if (it == registry.end()) {
    // An unknown name costs only this one component: the caller gets null and object stays as it
    // was.
    Log::Error("Unknown component type \"" + std::string(type) + "\" on \"" + object.Name() + "\"; skipped.");
    return nullptr;
  }
  return it->second(object, config);
}

}  // namespace Engine::ComponentFactory
