/*
 * Ties dialog classes to the strings that templates name them by. RegisterDialogComponents
 * therefore has to run before a template holding one of them is instantiated, and changing a
 * string breaks templates that still use the old one.
 */
#include "screen/dialogs/DialogComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "screen/dialogs/DialogAchievement.h"
#include "screen/dialogs/DialogCongrats.h"
#include "screen/dialogs/DialogPause.h"
#include "screen/dialogs/DialogTutorial.h"
#include "screen/dialogs/DialogWin.h"

void RegisterDialogComponents() {
  Engine::ComponentFactory::Register<DialogWin>("DialogWin");
  Engine::ComponentFactory::Register<DialogPause>("DialogPause");
  Engine::ComponentFactory::Register<DialogCongrats>("DialogCongrats");
  Engine::ComponentFactory::Register<DialogTutorial>("DialogTutorial");
  Engine::ComponentFactory::Register<DialogAchievement>("DialogAchievement");
}
