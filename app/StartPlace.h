// Where the game opens: the scene and level the command line (in a browser, the page's
// address) names. A web page that named no such place would otherwise end before its first
// picture, so there the game opens where a player starts and says why.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"

struct StartPlace {
  std::string scene;
  // The arguments named a scene or level that does not exist (or not together).
  bool unknown = false;
};

// The arguments without their --scene and --level choices.
std::vector<std::string> WithoutPlaceChoice(const std::vector<std::string>& arguments);

// The scene to open for these options, with the level to play chosen (ChooseStartLevel);
// the start-up scene, marked unknown, when the options name a scene or level the game lacks.
StartPlace ChooseStartPlace(const Engine::Runtime& runtime, const CommandLine& options);
