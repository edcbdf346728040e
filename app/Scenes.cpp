/*
 * Ties each scene name to the function that builds it, so a scene is asked for by name alone; the
 * gallery adds its own scenes through RegisterGalleryScenes.
 */
#include "app/Scenes.h"

#include "app/gallery/GalleryScenes.h"
#include "app/sandbox/SandboxScene.h"
#include "menus/LevelsScene.h"
#include "menus/MenuScene.h"
#include "menus/StartupScene.h"
#include "screen/GameScene.h"

void RegisterScenes(Engine::Runtime& runtime) {
  runtime.RegisterScene(STARTUP_SCENE, BuildStartupScene);
  runtime.RegisterScene(MENU_SCENE, BuildMenuScene);
  runtime.RegisterScene(LEVELS_SCENE, BuildLevelsScene);
  runtime.RegisterScene(GAME_SCENE, BuildGameScene);
  runtime.RegisterScene(SANDBOX_SCENE, BuildSandbox);
  RegisterGalleryScenes(runtime);
}
