// Outlines what the main camera sees, placed around this object, on the debug overlay.
#pragma once

#include "engine/core/Component.h"
#include "engine/debug/DebugDraw.h"
#include "engine/render/Color.h"

namespace Lib::Utils {

class CameraGizmo : public Engine::Component {
 public:
  bool showGizmo = true;
  Engine::Color color = Engine::DebugColors::YELLOW;

 protected:
  void Update() override;
};

}  // namespace Lib::Utils
