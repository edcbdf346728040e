// Shows exactly one of a toggle's two pictures: the toggle's own check graphic while it is
// on, its target graphic (the "off" picture) while it is off. The toggle on the same object
// is looked up on first use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Toggle;
}

namespace Lib::UI {

class ToggleGraphicSwap : public Engine::Component {
 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Toggle* toggle();
  void Show(bool on);

  Engine::Ref<Engine::Toggle> _toggle;
};

}  // namespace Lib::UI
