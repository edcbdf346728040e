/*
 * Enables a toggle's target graphic exactly while the toggle is off. Awake subscribes to later
 * changes, and OnEnable applies the present value, so the picture is right before any change
 * arrives.
 */
#include "lib/ui/ToggleGraphicSwap.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace Lib::UI {

Engine::Toggle* ToggleGraphicSwap::toggle() {
  if (!_toggle) {
    _toggle = Object().GetComponent<Engine::Toggle>();
  }
  return _toggle.Get();
}

void ToggleGraphicSwap::Awake() {
  if (Engine::Toggle* swapped = toggle()) {
    swapped->OnValueChanged.Add(*this, [this](bool on) { Show(on); });
  }
}

void ToggleGraphicSwap::OnEnable() {
  if (Engine::Toggle* swapped = toggle()) {
    Show(swapped->IsOn());
  }
}

void ToggleGraphicSwap::Show(bool on) {
  if (Engine::Toggle* swapped = toggle()) {
    if (Engine::Graphic* off = swapped->TargetGraphic()) {
      off->SetEnabled(!on);
    }
  }
}

}  // namespace Lib::UI
