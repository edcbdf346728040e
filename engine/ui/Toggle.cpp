#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
  if (on == on_) {
    return;
  }
  SetIsOnWithoutNotify(on);
  OnValueChanged.Invoke(on_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  on_ = on;
  ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  check_ = graphic;
  ShowCheck();
}

void Toggle::Click() {
  if (IsPressable()) {
    SetIsOn(!on_);
  }
}

void Toggle::OnEnable() { ShowCheck(); }

void Toggle::ShowCheck() {
  if (Graphic* check = check_.Get()) {
    check->SetEnabled(on_);
  }
}

void Toggle::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "Toggle", Object());
  fields.Bool("isOn", [this](bool on) { SetIsOnWithoutNotify(on); });
  fields.Bool("interactable", [this](bool interactable) { SetInteractable(interactable); });
}

}  // namespace Engine
