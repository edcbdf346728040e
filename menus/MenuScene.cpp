/*
 * Builds the menu in three passes: it makes the panels and the overlay from their templates, looks
 * up the controls inside them by path and collects these in a Setup, then gives the Setup to a new
 * MenuController. The order matters, since a lookup can only find what its template has already
 * made. The paths are a contract with the templates: a part renamed there must be renamed here
 * too. Nothing here reacts to input; the buttons and toggles are only passed on.
 */
#include "menus/MenuScene.h"

#include <string>

#include "achievements/AchievementDefs.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "menus/MenuController.h"
#include "menus/SettingsPanel.h"
#include "screen/SceneParts.h"
#include "screen/SoundEffects.h"
#include "screen/dialogs/ControlsPage.h"

namespace {

using Engine::SceneObject;
using SceneParts::BuildCamera;
using SceneParts::Canvas;
using SceneParts::Part;

constexpr const char* MENU_MUSIC = "music/MusicMenu";
// This template is not made here: only its name goes into the Setup, for the controller to build
// rows from.
constexpr const char* ACHIEVEMENT_ROW = "Achievement Row";
constexpr const char* ACHIEVEMENT_LOCKED = "achievements/locked";
// The overlay is drawn over the panels.
constexpr int PANELS_CANVAS_ORDER = 0;
constexpr int OVERLAY_CANVAS_ORDER = 1;

// Passes a null object through as a null component, so a title, overlay or achievement template
// that could not be made leaves an empty field in the Setup instead of a crash here.
template <class T>
T* ComponentOf(SceneObject* object) {
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void BuildMenuScene() {
  BuildCamera();
  Engine::Templates::Instantiate("Menu Background");
  SceneObject* defs = Engine::Templates::Instantiate(AchievementDefs::PREFAB);

  SceneObject& panels = Canvas("Menu", PANELS_CANVAS_ORDER);
  SceneObject* menuPanel = Engine::Templates::Instantiate("Menu Panel", &panels);
  // The title hangs on an anchor inside the menu panel, so it needs both. If either is absent, no
  // title is made, and its animator and leaf stay null below.
  SceneObject* titleAnchor = menuPanel != nullptr ? menuPanel->FindChild("Title Anchor") : nullptr;
  SceneObject* title = titleAnchor != nullptr ? Engine::Templates::Instantiate("Menu Title", titleAnchor) : nullptr;
  SceneObject* trophyPanel = Engine::Templates::Instantiate("Trophy Panel", &panels);
  SceneObject* infoPanel = Engine::Templates::Instantiate("Info Panel", &panels);
  SceneObject* settingsPanel = Engine::Templates::Instantiate("Settings Panel", &panels);
  SceneObject* controlsPage = Engine::Templates::Instantiate(ControlsPage::PREFAB, &panels);
  SceneObject& overlayCanvas = Canvas("Overlay", OVERLAY_CANVAS_ORDER);
  SceneObject* overlay = Engine::Templates::Instantiate("Black Overlay", &overlayCanvas);

  MenuController::Setup setup;
  setup.menuPanel = menuPanel;
  setup.trophyPanel = trophyPanel;
  setup.infoPanel = infoPanel;
  setup.infoControlsButton = Part<Engine::Button>(infoPanel, "Controls");
  setup.infoBackButton = Part<Engine::Button>(infoPanel, "Back");
  // The page's behaviour is added here, to the object the template made, as is that of the
  // settings panel below; without the object there is nothing to add it to and the field stays
  // null.
  setup.controlsPage = controlsPage != nullptr ? &controlsPage->AddComponent<ControlsPage>() : nullptr;
  setup.playButton = Part<Engine::Button>(menuPanel, "Play");
  setup.trophyButton = Part<Engine::Button>(menuPanel, "Trophy");
  setup.continueButton = Part<Engine::Button>(menuPanel, "Continue");
  setup.continueCaption = Part<Engine::Label>(menuPanel, "Continue/Caption/Text");
  setup.infoButton = Part<Engine::Button>(menuPanel, "Info");
  setup.settingsButton = Part<Engine::Button>(menuPanel, "Settings");
  setup.settingsPanel = settingsPanel != nullptr ? &settingsPanel->AddComponent<SettingsPanel>() : nullptr;
  setup.toggles = Part<Engine::RectTransform>(menuPanel, "Toggles");
  setup.soundToggle = Part<Engine::Toggle>(menuPanel, "Toggles/Sound");
  setup.musicToggle = Part<Engine::Toggle>(menuPanel, "Toggles/Music");
  // This is the trophy panel's Back; the info panel has its own in infoBackButton.
  setup.backButton = Part<Engine::Button>(trophyPanel, "Back");
  setup.titleAnimator = ComponentOf<Engine::Animator>(title);
  setup.head = Part<Engine::RectTransform>(title, "Head");
  setup.leaf = title != nullptr ? title->FindChild("Head/Leaf") : nullptr;
  setup.achievementsPanel = Part<Engine::RectTransform>(trophyPanel, "Rows/Content");
  setup.achievementDefs = ComponentOf<AchievementDefs>(defs);
  setup.achievementPrefab = ACHIEVEMENT_ROW;
  setup.achievementDisabled = Engine::Sprites::Get(ACHIEVEMENT_LOCKED);
  setup.musicClip = Engine::Audio::Clip(MENU_MUSIC);
  const SoundEffects sounds = SoundEffects::Load();
  // The clips are added in the order of their ids, so a clip's index in sfx is its id:
  // SFX_MENU_CLICK, 0, is the first. Skipping one here would shift all those after it.
  for (int id = 0; id < sounds.Count(); ++id) {
    setup.sfx.push_back(sounds.Clip(id));
  }
  setup.blackBg = ComponentOf<Engine::CanvasGroup>(overlay);

  SceneObject& controller = SceneObject::Create("Menu Controller");
  // The audio source goes on before the controller, so it is already on the object whenever the
  // controller first looks for it.
  controller.AddComponent<Engine::AudioSource>();
  // The Setup is moved out here, so nothing may read it afterwards.
  controller.AddComponent<MenuController>().Configure(std::move(setup));
}
