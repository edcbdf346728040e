/*
 * Enters seven scenery components in the component factory, each under a string equal to its class
 * name; templates find a component by that string, so changing one here breaks the templates that
 * use it.
 */
#include "scenery/SceneryComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "scenery/Cloud.h"
#include "scenery/CoverView.h"
#include "scenery/Sky.h"
#include "scenery/SunRay.h"
#include "scenery/Wave.h"
#include "scenery/Waves.h"
#include "scenery/Wiggle.h"

void RegisterSceneryComponents() {
  Engine::ComponentFactory::Register<Sky>("Sky");
  Engine::ComponentFactory::Register<Cloud>("Cloud");
  Engine::ComponentFactory::Register<CoverView>("CoverView");
  Engine::ComponentFactory::Register<SunRay>("SunRay");
  Engine::ComponentFactory::Register<Waves>("Waves");
  Engine::ComponentFactory::Register<Wave>("Wave");
  Engine::ComponentFactory::Register<Wiggle>("Wiggle");
}
