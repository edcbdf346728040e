// An on/off switch: a click flips it. Its check graphic is shown only while it is on;
// its target graphic shows the press. OnValueChanged is raised with the new state each
// time the state changes, by a click or by SetIsOn.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable {
 public:
  Event<bool> OnValueChanged;

  bool IsOn() const { return on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Graphic* CheckGraphic() const { return check_.Get(); }
  void SetCheckGraphic(Graphic* graphic);

  void Click() override;

  // Members: "isOn", "interactable", "target" and "check" (child paths), "defaultFocus",
  // "backControl".
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowCheck();

  Ref<Graphic> check_;
  std::string checkPath_;
  bool on_ = true;
};

}  // namespace Engine
