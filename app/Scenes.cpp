#include "app/Scenes.h"

#include "engine/core/SceneObject.h"

void RegisterScenes(Engine::Runtime& runtime) {
  runtime.RegisterScene(STARTUP_SCENE, [] { Engine::SceneObject::Create("Startup"); });
}
