/*
 * Answers questions about the running game by searching the current runtime afresh on each call;
 * nothing is cached, so answers hold only until the game moves on. Controls are gathered by
 * walking the canvases and confirmed with the same hit test a pointer position goes through. The
 * home checks first choose a goal, menu or level, and then test for it, so the goal can change in
 * the middle of a rescue when the scene does.
 */
#include "tools/monkey/ScreenProbe.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"
#include "field/GameField.h"
#include "menus/LevelsController.h"
#include "menus/MenuScene.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "screen/dialogs/Dialog.h"
#include "screen/dialogs/DialogCongrats.h"
#include "screen/dialogs/DialogPause.h"

namespace ScreenProbe {
namespace {

// Panels that open over a screen without a modal layer of their own.
constexpr const char* PANELS[] = {"Trophy Panel", "Info Panel"};

// Depth-first search that gives up on an inactive object at once, so a match below a hidden parent
// does not count.
bool AnyActiveNamed(const Engine::SceneObject& object, const std::string& name) {
  if (!object.ActiveInHierarchy()) {
    return false;
  }
  if (object.Name() == name) {
    return true;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (AnyActiveNamed(object.Child(i), name)) {
      return true;
    }
  }
  return false;
}

bool PanelOpen(const std::string& name) {
  const auto& roots = Engine::Runtime::Current().Roots();
  return std::any_of(roots.begin(), roots.end(), [&](const auto& root) { return AnyActiveNamed(*root, name); });
}

// An object counts as inside itself, so a control sitting directly on the blocker's own object
// passes.
bool InsideOf(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
  for (const Engine::SceneObject* node = &object; node != nullptr; node = node->Parent()) {
    if (node == &ancestor) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool HasMenu() { return Engine::Runtime::Current().HasScene(MENU_SCENE); }

std::string Name() {
  std::string name = Engine::Scenes::ActiveName();
  for (LevelsController* levels : Engine::FindAll<LevelsController>()) {
    // GameWorld counts from zero: world 1 is shown as "world 2".
    name += " / world " + std::to_string(levels->GameWorld() + 1);
  }
  bool dialogShown = false;
  for (Dialog* dialog : Engine::FindAll<Dialog>()) {
    name += " / " + dialog->Object().Name();
    dialogShown = true;
  }
  for (const char* panel : PANELS) {
    if (PanelOpen(panel)) {
      name += " / ";
      name += panel;
    }
  }
  if (!dialogShown) {
    // Names a modal layer that is not a Dialog. The search of the name so far keeps a panel that
    // has its own blocker from being listed twice.
    const Engine::InputBlocker* blocker = Engine::PointerEvents::TopBlocker();
    if (blocker != nullptr && name.find(" / " + blocker->Object().Name()) == std::string::npos) {
      name += " / " + blocker->Object().Name();
    }
  }
  return name;
}

// Filters cheaply by state and visible area first, then asks the pointer code what a press at the
// chosen point would hit. A control covered by something else at that point is left out, even if
// its edges are free.
std::vector<VisibleControl> PressableControls() {
  std::vector<VisibleControl> controls;
  for (Engine::Canvas* canvas : Engine::Canvas::InDrawOrder()) {
    const float scale = canvas->Scale();
    Engine::WalkCanvas(*canvas, [&](Engine::SceneObject& object, const Engine::UiPlace& place) {
      if (!place.blocksRaycasts) {
        return false;
      }
      for (const auto& component : object.Components()) {
        auto* selectable = dynamic_cast<Engine::Selectable*>(component.get());
        if (selectable == nullptr || !selectable->IsActiveAndEnabled() || !selectable->IsPressable() ||
            !place.interactable) {
          continue;
        }
        Engine::UiRect bounds = Engine::CanvasBounds(place);
        if (place.clip) {
          // Clipping moves the press point into the visible part: a control spanning 0 to 100 and
          // clipped at 40 is pressed at 20, not 50.
          bounds = bounds.Intersection(*place.clip);
        }
        if (bounds.size.x <= 0.0f || bounds.size.y <= 0.0f) {
          // Clipped away entirely or without area, so there is no point to press.
          continue;
        }
        // Canvas units become screen pixels here: at scale 2 a centre of (20, 10) is pressed at
        // (40, 20).
        const Engine::Vec2 pixels = bounds.Center() * scale;
        if (Engine::PointerEvents::SelectableAt(pixels) == selectable) {
          controls.push_back({selectable, pixels, object.Name()});
        }
      }
      return true;
    });
  }
  return controls;
}

// The first match in list order wins when names repeat. The result points into the caller's vector
// and must not outlive it.
const VisibleControl* FindControl(const std::vector<VisibleControl>& controls, const std::string& name) {
  const Engine::InputBlocker* top = Engine::PointerEvents::TopBlocker();
  for (const VisibleControl& control : controls) {
    if (control.name == name && (top == nullptr || InsideOf(control.selectable->Object(), top->Object()))) {
      return &control;
    }
  }
  return nullptr;
}

bool CongratulationShown() { return !Engine::FindAll<DialogCongrats>().empty(); }

int LevelShown() {
  if (Engine::Scenes::ActiveName() != GAME_SCENE) {
    return -1;
  }
  const auto controllers = Engine::FindAll<GameController>();
  if (controllers.empty()) {
    return -1;
  }
  // World and level both count from zero: with 21 levels per world, world 1 and level 4 give 25.
  return controllers.front()->World() * GameController::LEVELS_PER_WORLD + controllers.front()->Level();
}

bool GameScreenLeadsHome() {
  // The pause dialog's buttons are the game screen's only way out.
  return !Engine::FindAll<DialogPause>(true).empty();
}

// Any scene but the game screen aims for the menu if the build has one; the game screen does so
// only when a pause dialog exists.
bool HomeIsMenu() { return HasMenu() && (Engine::Scenes::ActiveName() != GAME_SCENE || GameScreenLeadsHome()); }

bool AtHome() {
  const std::string& scene = Engine::Scenes::ActiveName();
  // With the menu as goal, the panels are checked separately because they raise no blocker that
  // TopBlocker could report.
  if (HomeIsMenu()) {
    return scene == MENU_SCENE && Engine::PointerEvents::TopBlocker() == nullptr &&
           std::none_of(std::begin(PANELS), std::end(PANELS), [](const char* panel) { return PanelOpen(panel); });
  }
  if (scene != GAME_SCENE || Engine::PointerEvents::TopBlocker() != nullptr || !Engine::FindAll<Dialog>().empty()) {
    return false;
  }
  const auto controllers = Engine::FindAll<GameController>();
  // The empty check must come first, as front() on an empty list is undefined. The level counts as
  // ready only once started, with input open and the field idle.
  return !controllers.empty() && controllers.front()->Started() && !controllers.front()->InputBlocked() &&
         controllers.front()->Field().State() == eFieldState::IDLE;
}

std::string Home() { return HomeIsMenu() ? "the main menu" : "a level ready for a move"; }

}  // namespace ScreenProbe
