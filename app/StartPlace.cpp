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
  const bool generated = options.daily || options.endless || !options.code.empty();
  const std::string scene = !options.scene.empty()         ? options.scene
                            : options.level || generated ? std::string(GAME_SCENE)
                                                         : std::string(STARTUP_SCENE);
  // A daily, endless or code's board is chosen before this, and a shipped level is not asked for.
  const bool levelRefused = scene == GAME_SCENE && !generated && !ChooseStartLevel(options.level.value_or(0));
  if (!runtime.HasScene(scene) || levelRefused) {
    return {std::string(STARTUP_SCENE), true};
  }
  return {scene, false};
}
