/*
 * Ties two template names to their component types, so it must run before templates use them.
 */
#include "screen/ScreenFrameComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "screen/BackgroundLoader.h"
#include "screen/CameraSize.h"

void RegisterScreenFrameComponents() {
  Engine::ComponentFactory::Register<CameraSize>("CameraSize");
  Engine::ComponentFactory::Register<BackgroundLoader>("BackgroundLoader");
}
