#include "screen/GameScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "field/ItemParticleBudget.h"
#include "field/Layers.h"
#include "field/TopParticles.h"
#include "lib/particles/SpriteParticlesEmitter.h"
#include "scenery/Sky.h"
#include "screen/GameController.h"
#include "screen/SceneParts.h"
#include "screen/dialogs/ControlsPage.h"
#include "screen/dialogs/DialogAchievement.h"
#include "screen/dialogs/DialogCongrats.h"
#include "screen/dialogs/DialogPause.h"
#include "screen/dialogs/DialogTutorial.h"
#include "screen/dialogs/DialogWin.h"

namespace {

using Engine::SceneObject;
using SceneParts::BuildCamera;
using SceneParts::Canvas;

constexpr const char* PARTICLE_TEMPLATE = "Sprite Particle";
constexpr int FRUIT_KINDS = 8;
// The dialogs and the overlay are drawn over the in-game controls.
constexpr int GUI_CANVAS_ORDER = 0;
constexpr int DIALOGS_CANVAS_ORDER = 1;

std::string WorldPrefix(int world) { return "World" + std::to_string(world); }

// A world's templates by index, as far as the content numbers them without a gap.
StaticItemArray WorldTemplates(int world) {
  StaticItemArray items;
  for (int index = 0;; ++index) {
    std::string name = WorldPrefix(world) + " Item " + std::to_string(index);
    if (!Engine::Templates::Exists(name)) {
      return items;
    }
    items.staticItems.push_back(std::move(name));
  }
}

std::vector<std::string> CharacterTemplates() {
  std::vector<std::string> characters;
  for (int fruit = 0; fruit < FRUIT_KINDS; ++fruit) {
    characters.push_back("Fruit" + std::to_string(fruit));
  }
  characters.emplace_back("Hedgehog");
  characters.emplace_back("Anteater");
  return characters;
}

// A dialog of its template under the dialogs' canvas, hidden until the flow shows it.
template <class T>
T* PlaceDialog(const char* prefab, SceneObject& dialogs) {
  SceneObject* object = Engine::Templates::Instantiate(prefab, &dialogs);
  if (object == nullptr) {
    return nullptr;
  }
  object->SetActive(false);
  return object->GetComponent<T>();
}

void AddEmitter(SceneObject& object, int capacity) {
  object.AddComponent<Lib::SpriteParticles::SpriteParticlesEmitter>().SetParticlePrefab(PARTICLE_TEMPLATE, capacity);
}

}  // namespace

void BuildGameScene() {
  BuildCamera(CameraSize::eUprightFit::BOARD);

  // The layers in draw order: what the board stands on, the board, its effects, the sky.
  SceneObject& background = SceneObject::Create("Background");
  SceneObject& floorTiles = SceneObject::Create("Floor Tiles");
  SceneObject& items = SceneObject::Create("Items");
  SceneObject& topParticlesLayer = SceneObject::Create("Top Particles");
  // A heart or a fight cloud lives as long as its one-second animation, the emitter's default.
  AddEmitter(topParticlesLayer, Lib::SpriteParticles::SpriteParticlesEmitter::DEFAULT_MAX_PARTICLES);
  auto& topParticles = topParticlesLayer.AddComponent<TopParticles>();
  SceneObject& skyLayer = SceneObject::Create("Sky");
  SceneObject* skyObject = Engine::Templates::Instantiate("Sky", &skyLayer);

  SceneObject& gui = Canvas("GUI", GUI_CANVAS_ORDER);
  SceneObject* gameGUI = Engine::Templates::Instantiate("Game GUI", &gui);
  SceneObject& dialogs = Canvas("Dialogs", DIALOGS_CANVAS_ORDER);
  SceneObject* overlay = Engine::Templates::Instantiate("Black Overlay", &dialogs);
  // While the overlay fades or dims, a press lands on it and reaches nothing beneath.
  if (overlay != nullptr) {
    overlay->AddComponent<Engine::InputBlocker>();
  }
  // In draw order; the congratulation is topmost, and every fade to another screen slides
  // the overlay just beneath it.
  auto* dialogPause = PlaceDialog<DialogPause>("Dialog Pause", dialogs);
  SceneObject* controlsObject = Engine::Templates::Instantiate(ControlsPage::PREFAB, &dialogs);
  ControlsPage* controlsPage = controlsObject != nullptr ? &controlsObject->AddComponent<ControlsPage>() : nullptr;
  auto* dialogWin = PlaceDialog<DialogWin>("Dialog Win", dialogs);
  auto* dialogTutorial = PlaceDialog<DialogTutorial>("Dialog Tutorial", dialogs);
  auto* dialogAchievement = PlaceDialog<DialogAchievement>("Dialog Achievement", dialogs);
  auto* dialogCongrats = PlaceDialog<DialogCongrats>("Dialog Congrats", dialogs);

  SceneObject& controllerObject = SceneObject::Create("Game Controller");
  controllerObject.AddComponent<Engine::AudioSource>();
  // The controller sits at the origin, as the items layer does, so its particles share the
  // pieces' frame.
  AddEmitter(controllerObject, ITEM_PARTICLES_CAPACITY);
  controllerObject.AddComponent<Layers>().Set({&background, &floorTiles, &items, &topParticles, &skyLayer, &gui, &dialogs});

  GameController::Setup setup;
  for (int w = 0; w < GameController::WORLDS_COUNT; ++w) {
    setup.worldItems[static_cast<std::size_t>(w)] = WorldTemplates(w);
    setup.backgrounds[static_cast<std::size_t>(w)] = {WorldPrefix(w) + " Background"};
  }
  // The shore's sea moves on its background.
  setup.backgrounds[2].push_back(WorldPrefix(2) + " Waves");
  setup.characters = CharacterTemplates();
  setup.gameGUI = gameGUI;
  setup.moves = SceneParts::Part<Engine::Label>(gameGUI, "Moves Plate/Moves");
  setup.movesMin = SceneParts::Part<Engine::Label>(gameGUI, "Min Plate/MovesMin");
  setup.levelName = SceneParts::Part<Engine::Label>(gameGUI, "Level Plate/Level");
  setup.pauseLevelName = dialogPause != nullptr ? SceneParts::Part<Engine::Label>(&dialogPause->Object(), "Level") : nullptr;
  setup.winLevelName = dialogWin != nullptr ? SceneParts::Part<Engine::Label>(&dialogWin->Object(), "Level") : nullptr;
  setup.blackBg = overlay != nullptr ? overlay->GetComponent<Engine::CanvasGroup>() : nullptr;
  setup.sky = skyObject != nullptr ? skyObject->GetComponent<Sky>() : nullptr;
  setup.dialogPause = dialogPause;
  setup.controlsPage = controlsPage;
  setup.dialogWin = dialogWin;
  setup.dialogTutorial = dialogTutorial;
  setup.dialogAchievement = dialogAchievement;
  setup.dialogCongrats = dialogCongrats;
  controllerObject.AddComponent<GameController>().Configure(std::move(setup));
}
