/*
 * Calls the registration function of each layer in turn; a new layer needs its own call here
 * before templates can name its components. AchievementManager is the exception, registered by its
 * own Install along with the save services.
 */
#include "app/GameComponents.h"

#include "achievements/AchievementComponents.h"
#include "field/FieldComponents.h"
#include "lib/particles/ParticleComponents.h"
#include "lib/ui/UiComponents.h"
#include "menus/LevelComponents.h"
#include "progress/ProgressComponents.h"
#include "scenery/SceneryComponents.h"
#include "screen/ScreenFrameComponents.h"
#include "screen/dialogs/DialogComponents.h"

void RegisterGameComponents() {
  Lib::SpriteParticles::RegisterComponents();
  Lib::UI::RegisterComponents();
  RegisterProgressComponents();
  RegisterAchievementComponents();
  RegisterSceneryComponents();
  RegisterFieldComponents();
  RegisterScreenFrameComponents();
  RegisterDialogComponents();
  RegisterLevelComponents();
}
