// A push button: a press that starts and ends on it raises OnClick, unless it is not
// pressable; while held down its target graphic darkens.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
 public:
  Event<> OnClick;

  void Click() override;

  // Members: "interactable", "target" (a child path), "defaultFocus", "backControl".
  void Configure(const nlohmann::json& json);
};

}  // namespace Engine
