/*
 * Raises OnClick from Click() if the button is pressable at that moment, and leaves its JSON
 * members to Selectable.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"

namespace Engine {

void Button::Click() {
  if (IsPressable()) {
    OnClick.Invoke();
  }
}

void Button::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "Button", Object());
  ConfigureSelectable(fields);
}

}  // namespace Engine
