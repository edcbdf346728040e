/*
 * Holds an on/off state and mirrors it in the check graphic's enabled flag. Changes pass through
 * SetIsOnWithoutNotify, and SetIsOn adds the event on top. Awake only looks up the check; OnEnable
 * brings it in line with the state.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
  // Stops a listener that sets the same value again from raising the event without end.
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
  // Checked here because the pointer's release calls Click without asking, and the control may
  // have become unpressable while held.
  if (IsPressable()) {
    SetIsOn(!on_);
  }
}

void Toggle::Awake() {
  Selectable::Awake();
  if (checkPath_.empty()) {
    return;
  }
  SceneObject* holder = Object().FindChild(checkPath_);
  check_ = holder != nullptr ? holder->GetComponent<Graphic>() : nullptr;
  if (!check_) {
    Log::Error("\"" + Object().Name() + "\" has no child \"" + checkPath_ + "\" with a check graphic.");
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
  // Loading the initial state raises no event.
  fields.Bool("isOn", [this](bool on) { SetIsOnWithoutNotify(on); });
  fields.String("check", [this](const std::string& path) { checkPath_ = path; });
  ConfigureSelectable(fields);
}

}  // namespace Engine
