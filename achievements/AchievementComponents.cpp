/*
 * Registers the definitions and the trophy row with the component factory under the exact strings
 * that content has to use.
 */
#include "achievements/AchievementComponents.h"

#include "achievements/AchievementDefs.h"
#include "achievements/AchievementItem.h"
#include "engine/prefab/ComponentFactory.h"

void RegisterAchievementComponents() {
  Engine::ComponentFactory::Register<AchievementDefs>("AchievementDefs");
  Engine::ComponentFactory::Register<AchievementItem>("AchievementItem");
}
