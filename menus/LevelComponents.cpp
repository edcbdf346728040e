/*
 * Registers the level sign and the world icon with the component factory under their class names.
 */
#include "menus/LevelComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "menus/LevelButton.h"
#include "menus/WorldIcon.h"

void RegisterLevelComponents() {
  Engine::ComponentFactory::Register<LevelButton>("LevelButton");
  Engine::ComponentFactory::Register<WorldIcon>("WorldIcon");
}
