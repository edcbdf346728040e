/*
 * Creates one object whose Ads component loads the menu on Start.
 */
#include "menus/StartupScene.h"

#include "engine/core/SceneObject.h"
#include "progress/Ads.h"

void BuildStartupScene() { Engine::SceneObject::Create("Ads").AddComponent<Ads>(); }
