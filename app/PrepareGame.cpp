/*
 * Registers component types before the templates that name them, then the save services and the
 * scenes.
 */
#include "app/PrepareGame.h"

#include "app/GameComponents.h"
#include "app/SaveCommands.h"
#include "app/Scenes.h"
#include "engine/prefab/Prefabs.h"

void PrepareGame(Engine::Runtime& runtime) {
  RegisterGameComponents();
  Engine::Prefabs::RegisterAll();
  // Comes after the templates because it adds a manager template only where none exists yet.
  InstallSaveServices();
  RegisterScenes(runtime);
}
