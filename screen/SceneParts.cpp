/*
 * Creates scene objects with their components already attached and configured, one for the main
 * camera and one per canvas.
 */
#include "screen/SceneParts.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "screen/CameraSize.h"

namespace SceneParts {

void BuildCamera(CameraSize::eUprightFit uprightFit) {
  Engine::SceneObject& camera = Engine::SceneObject::Create("Main Camera");
  camera.SetLocalPosition({0, 0, -10});
  camera.AddComponent<Engine::Camera>().SetOrthographicSize(Engine::Camera::DEFAULT_HALF_HEIGHT);
  camera.AddComponent<CameraSize>().SetUprightFit(uprightFit);
}

// Gives back the new object rather than the canvas component, so the caller can go on adding to
// it.
Engine::SceneObject& Canvas(const char* name, int order) {
  Engine::SceneObject& object = Engine::SceneObject::Create(name);
  object.AddComponent<Engine::Canvas>().SetSortingOrder(order);
  return object;
}

}  // namespace SceneParts
