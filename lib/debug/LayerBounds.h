// The extent of a layer of the scene: outlined on the debug overlay, and used to keep the
// main camera's view inside it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/debug/DebugDraw.h"
#include "engine/render/Color.h"
#include "lib/debug/Rect.h"

namespace Lib::Utils {

// The camera position moved so that a view of cameraBounds (relative to the camera) stays
// within bottomLeft .. topRight (absolute). On an axis where the view is larger than the
// layer, the view is centred on the layer. z is kept.
Engine::Vec3 KeepCameraInBounds(Engine::Vec3 cameraPosition, const Rect& cameraBounds, Engine::Vec2 bottomLeft,
                                Engine::Vec2 topRight);

class LayerBounds : public Engine::Component {
 public:
  bool showGizmo = true;
  Engine::Color color = Engine::DebugColors::RED;
  Engine::Vec2 bottomLeft;
  Engine::Vec2 topRight;
  bool applyColorTint = false;
  Engine::Color colorTint = Engine::DebugColors::RED;

  // KeepCameraInBounds for the main camera; the position unchanged when there is none.
  Engine::Vec3 keepCameraInLayerBounds(Engine::Vec3 cameraPosition) const;

 protected:
  void Update() override;
};

}  // namespace Lib::Utils
