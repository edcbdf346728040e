// The rectangle an orthographic camera sees, relative to its centre.
#pragma once

#include "lib/debug/Rect.h"

namespace Engine {
class Camera;
}

namespace Lib::Utils {

struct CameraExtensions {
  // x from -(size * aspect) to size * aspect, y from -size to size.
  static Rect GetCameraBounds(float orthographicSize, float aspect);
  static Rect GetCameraBounds(const Engine::Camera& aCamera);
};

}  // namespace Lib::Utils
