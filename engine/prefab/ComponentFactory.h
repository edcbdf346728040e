// Component types by name, so templates written as JSON can name them. A factory adds its
// component to an object and configures it from the component's JSON object (which still
// holds its "type"). The engine's own types are registered on first use; the game registers
// its types at start-up:
//   Engine::ComponentFactory::Register<DynamicItem>("DynamicItem");
// Register<T> adds a T and, when T has Configure(const nlohmann::json&), calls it.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Engine::ComponentFactory {

using Factory = std::function<Component*(SceneObject& object, const nlohmann::json& config)>;

// A later registration of the same name replaces the earlier one.
void Register(std::string type, Factory factory);

template <class T>
void Register(std::string type) {
  Register(std::move(type), [](SceneObject& object, const nlohmann::json& config) -> Component* {
    T& component = object.AddComponent<T>();
    if constexpr (requires { component.Configure(config); }) {
      component.Configure(config);
    }
    return &component;
  });
}

bool Has(std::string_view type);
// The registered type names, sorted.
std::vector<std::string> Types();

// Adds a component of the named type to object; null with an error logged when the type is
// not registered.
Component* Create(std::string_view type, SceneObject& object, const nlohmann::json& config);

}  // namespace Engine::ComponentFactory
