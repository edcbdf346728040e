#include "app/StartPlace.h"

#include "app/StartLevel.h"
#include "menus/StartupScene.h"
#include "screen/GameScene.h"

std::vector<std::string> WithoutPlaceChoice(const std::vector<std::string>& arguments) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if ((arguments[i] == "--scene" || arguments[i] == "--level") && i + 1 < arguments.size()) {
      ++i;
      continue;
    }
    kept.push_back(arguments[i]);
  }
  return kept;
}

StartPlace ChooseStartPlace(const Engine::Runtime& runtime, const CommandLine& options) {
  // A level asked for opens in the game scene; otherwise the game starts as a player meets
  // it, with the start-up scene handing over to the menu.
  const std::string scene = !options.scene.empty() ? options.scene
                            : options.level        ? std::string(GAME_SCENE)
                                                   : std::string(STARTUP_SCENE);
  if (!runtime.HasScene(scene) || (scene == GAME_SCENE && !ChooseStartLevel(options.level.value_or(0)))) {
    return {std::string(STARTUP_SCENE), true};
  }
  return {scene, false};
}
