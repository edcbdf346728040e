#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CodeLevel.h"
#include "app/CommandLine.h"
#include "app/PrepareGame.h"
#include "app/SaveCommands.h"
#include "app/Scenes.h"
#include "app/ScreenshotFile.h"
#include "app/ServiceTemplates.h"
#include "app/StartLevel.h"
#include "app/StartPlace.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeArea.h"
#include "engine/debug/DebugDraw.h"
#include "engine/page/Page.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/GameLoop.h"
#include "engine/text/Localization.h"
#include "menus/SayToPlayer.h"
#include "progress/Settings.h"

namespace {

// The volumes follow the settings for the whole run; the language and fullscreen are read
// once here, as the command line may override them for this run alone.
void ApplySettings(const CommandLine& options) {
  Settings& settings = Settings::Instance();
  settings.Load();
  const auto applyVolumes = [&settings] {
    Engine::Audio::SetSoundVolume(settings.Values().soundVolume);
    Engine::Audio::SetMusicVolume(settings.Values().musicVolume);
  };
  applyVolumes();
  settings.Changed().Add(Engine::HandlerKey(&settings), applyVolumes);
  Engine::Localization::SetPreferredLanguage(!options.language.empty() ? options.language
                                                                       : settings.Values().language);
}

int Run(const std::vector<std::string>& arguments) {
  // A page's address is no command typed by hand: one that names no such place opens the
  // menu, with a note, rather than leaving a page without a game.
  const bool inPage = Engine::Page::Current().InBrowser();
  CommandLineResult parsed = ParseCommandLine(arguments);
  bool unknownPlace = false;
  if (!parsed.options && inPage) {
    Engine::Log::Warning("The page's address is not understood (" + parsed.error + "): the menu opens instead");
    parsed = ParseCommandLine(WithoutPlaceChoice(arguments));
    unknownPlace = true;
  }
  if (!parsed.options) {
    std::fprintf(stderr, "pairadise: %s\nTry 'pairadise --help'.\n", parsed.error.c_str());
    return 2;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pairadise %s\n", PAIRADISE_VERSION);
    return 0;
  }
  ApplySaveOptions(options);
  if (options.printSave) {
    return PrintSave(options);
  }
  if (const int code = LockSave(); code != 0) {
    return code;
  }
  if (options.clearSave) {
    if (const int code = ClearSave(); code != 0) {
      return code;
    }
  }

  if (!Engine::Resources::ChooseContentDirectory(options.contentDir)) {
    return 2;
  }
  ApplySettings(options);
  Engine::Localization::UseDeviceLanguage();
  if (std::getenv("PAIRADISE_SAFE_AREA") != nullptr && !Engine::SafeArea::SetFromEnvironment()) {
    Engine::Log::Warning("PAIRADISE_SAFE_AREA is not four numbers \"top,right,bottom,left\"; it is ignored");
  }

  // Owned until the game loop takes it over: in the browser the loop outlives main().
  auto runtime = std::make_unique<Engine::Runtime>();
  PrepareGame(*runtime);
  if (const std::string missing = MissingServiceTemplate(); !missing.empty()) {
    std::fprintf(stderr,
                 "pairadise: the content folder %s has no usable %s, which the game cannot run without. "
                 "Reinstall the game, or give --content the game's own content folder.\n",
                 Engine::Resources::ContentDirectory().string().c_str(), missing.c_str());
    return 2;
  }
  Engine::DebugDraw::SetEnabled(options.debugDraw);
  const std::string generatedProblem = options.daily     ? ChooseDaily(*options.daily)
                                      : options.endless ? ChooseEndless(*options.endless)
                                      : !options.code.empty() ? ChooseCodeLevel(options.code)
                                                        : std::string();
  if (!generatedProblem.empty()) {
    std::fprintf(stderr, "pairadise: %s\n", generatedProblem.c_str());
    return 2;
  }
  const StartPlace place = ChooseStartPlace(*runtime, options);
  if (place.unknown && !inPage) {
    if (!options.scene.empty() && !runtime->HasScene(options.scene)) {
      std::fprintf(stderr, "pairadise: there is no scene \"%s\"\n", options.scene.c_str());
    } else {
      std::fprintf(stderr, "pairadise: level %d cannot be played\n", options.level.value_or(0));
    }
    return 2;
  }
  const std::string& scene = place.scene;
  if (unknownPlace || place.unknown) {
    SayToPlayer("notice.unknown_link");
  }

  std::string error;
  if (!options.screenshotFile.empty()) {
    if (const std::string problem = ScreenshotFileProblem(options.screenshotFile); !problem.empty()) {
      std::fprintf(stderr, "pairadise: the screenshot cannot be written to %s: %s\n", options.screenshotFile.c_str(),
                   problem.c_str());
      return 2;
    }
    runtime->SetScreenSize(options.width > 0 ? Engine::ScreenSize{options.width, options.height} : Engine::ScreenSize{});
    runtime->LoadSceneNow(scene);
    if (!Engine::RunOffscreen(*runtime, options.frames, options.screenshotFile, error)) {
      std::fprintf(stderr, "pairadise: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  Engine::WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen || (!options.windowed && Settings::Instance().Values().fullscreen);
  windowOptions.fullscreenChanged = [](bool fullscreen) { Settings::Instance().SetFullscreen(fullscreen); };
  auto window = Engine::Window::Open(windowOptions, error);
  if (!window) {
    std::fprintf(stderr, "pairadise: %s\n", error.c_str());
    return 1;
  }
  runtime->SetScreenSize(window->DrawableSize());
  runtime->LoadSceneNow(scene);
  // SDL turns SIGTERM and SIGINT into the window's close event: the loop ends after the
  // frame in hand, so a save in that frame is already whole. What the achievements counted
  // since the last save (play time, restarts, encounters) is written on the way out.
  Engine::RunGameLoop(std::move(runtime), std::move(window), options.frames, SaveProgressOnExit);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The last resort: a failure nothing below handled ends the game with its reason, not an
  // abort and a core file.
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pairadise: the game stopped on an unexpected error: %s\n", failure.what());
  } catch (...) {
    std::fprintf(stderr, "pairadise: the game stopped on an unexpected error\n");
  }
  return 1;
}
