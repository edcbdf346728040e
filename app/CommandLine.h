// The game's command line: every option the executable understands.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::string scene;  // empty: the start-up scene
  std::optional<int> level;  // a level index 0..62 to play in the game scene
  std::string code;          // a level code to play in the game scene, proven first (CodeLevel)
  // --daily [YYYY-MM-DD]: the puzzle of that day (checked to be a real day), empty for today's.
  std::optional<std::string> daily;
  std::optional<int> endless;  // a number of the endless road, 1 and up
  bool fullscreen = false;
  bool windowed = false;
  std::string contentDir;
  std::string dataDir;
  std::string language;
  std::string screenshotFile;
  // --size WIDTHxHEIGHT: the window's size in its own units, or the screenshot's in pixels;
  // 0 x 0: the window fits the display and a screenshot is 1280 x 800.
  int width = 0;
  int height = 0;
  int frames = 0;  // 0: run until the window closes
  bool clearSave = false;
  bool printSave = false;
  bool debugDraw = false;
  bool help = false;
  bool version = false;
};

struct CommandLineResult {
  std::optional<CommandLine> options;
  std::string error;  // set when options is empty
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string CommandLineHelp();
