/*
 * Registers the interface helpers with the component factory under their class names; this has to
 * happen before a template that names them is built.
 */
#include "lib/ui/UiComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "lib/ui/LocalizeText.h"
#include "lib/ui/SpriteStage.h"
#include "lib/ui/ToggleGraphicSwap.h"

namespace Lib::UI {

void RegisterComponents() {
  Engine::ComponentFactory::Register<LocalizeText>("LocalizeText");
  Engine::ComponentFactory::Register<ToggleGraphicSwap>("ToggleGraphicSwap");
  Engine::ComponentFactory::Register<SpriteStage>("SpriteStage");
}

}  // namespace Lib::UI
