#include "app/Scenes.h"

#include "app/gallery/GalleryScenes.h"
#include "app/sandbox/SandboxScene.h"
#include "engine/core/SceneObject.h"
#include "screen/GameScene.h"

void RegisterScenes(Engine::Runtime& runtime) {
  runtime.RegisterScene(STARTUP_SCENE, [] { Engine::SceneObject::Create("Startup"); });
  runtime.RegisterScene(GAME_SCENE, BuildGameScene);
  runtime.RegisterScene(SANDBOX_SCENE, BuildSandbox);
  RegisterGalleryScenes(runtime);
}
