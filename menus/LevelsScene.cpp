/*
 * Puts the level selection screen together and hands it to its controller. The camera and
 * background come first, then the panel and the overlay, each on a canvas of its own. The controls
 * are looked up in the panel by name and gathered into one Setup, which is moved into the
 * controller as the last step.
 */
#include "menus/LevelsScene.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menus/LevelsController.h"
#include "menus/WorldIcon.h"
#include "screen/SceneParts.h"
#include "screen/SoundEffects.h"

namespace {

using Engine::SceneObject;
using SceneParts::BuildCamera;
using SceneParts::Canvas;
using SceneParts::Part;

constexpr const char* SIGN_TEMPLATE = "Level Sign";
// The overlay is drawn over the panel.
constexpr int PANEL_CANVAS_ORDER = 0;
constexpr int OVERLAY_CANVAS_ORDER = 1;

}  // namespace

void BuildLevelsScene() {
  BuildCamera();
  Engine::Templates::Instantiate("Menu Background");
  SceneObject& panelCanvas = Canvas("Levels", PANEL_CANVAS_ORDER);
  SceneObject* panel = Engine::Templates::Instantiate("Levels Panel", &panelCanvas);
  SceneObject& overlayCanvas = Canvas("Overlay", OVERLAY_CANVAS_ORDER);
  SceneObject* overlay = Engine::Templates::Instantiate("Black Overlay", &overlayCanvas);

  LevelsController::Setup setup;
  for (int w = 0; w < LevelsController::WORLDS_COUNT; ++w) {
    // The icons are found as "World0" to "World2", so a child's number in the panel is its world's
    // index.
    setup.worlds[static_cast<std::size_t>(w)] = Part<WorldIcon>(panel, "World" + std::to_string(w));
  }
  setup.signPrefab = SIGN_TEMPLATE;
  setup.signsGroup = Part<Engine::RectTransform>(panel, "Signs");
  const SoundEffects sounds = SoundEffects::Load();
  // Clips are pushed in id order, so an id is also its index in sfx: SFX_MENU_CLICK, 0, is the
  // first.
  for (int id = 0; id < sounds.Count(); ++id) {
    setup.sfx.push_back(sounds.Clip(id));
  }
  setup.backButton = Part<Engine::Button>(panel, "Back");
  setup.worldName = Part<Engine::Label>(panel, "World Name");
  setup.lockedNote = Part<Engine::CanvasGroup>(panel, "Locked Note");
  setup.lockedNoteText = Part<Engine::Label>(panel, "Locked Note/Text");
  setup.blackBg = overlay != nullptr ? overlay->GetComponent<Engine::CanvasGroup>() : nullptr;
  setup.music = Engine::Audio::Clip(LevelsController::MENU_MUSIC);

  SceneObject& controller = SceneObject::Create("Levels Controller");
  // The audio source goes on first, so it is already there whenever the controller looks for it.
  controller.AddComponent<Engine::AudioSource>();
  controller.AddComponent<LevelsController>().Configure(std::move(setup));
}
