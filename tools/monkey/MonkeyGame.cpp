/*
 * Owns one headless host at a time: Launch seeds the random stream, builds the host and loads the
 * first scene, and Relaunch repeats this after dropping the old host. References taken from Host()
 * end with each relaunch, while the drawing picture outlives it.
 */
#include "tools/monkey/MonkeyGame.h"

#include "app/PrepareGame.h"
#include "app/Scenes.h"
#include "app/StartLevel.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/sdl/Frame.h"
#include "screen/GameScene.h"
#include "tools/monkey/ScreenProbe.h"

MonkeyGame::MonkeyGame(std::uint32_t gameSeed, Engine::ScreenSize screen) : gameSeed_(gameSeed) {
  Launch(screen);
}

MonkeyGame::~MonkeyGame() {
  // The host goes before audio is shut down; left to member destruction, it would go after.
  host_.reset();
  Engine::Audio::Shutdown();
}

void MonkeyGame::Draw() {
  const Engine::ScreenSize screen = host_->GetRuntime().GetScreenSize();
  if (!picture_ || pictureSize_.width != screen.width || pictureSize_.height != screen.height) {
    pictureSize_ = screen;
    std::string error;
    picture_ = Engine::OffscreenTarget::Open(screen.width, screen.height, error);
    // picture_ stays null after a failure, so the next Draw tries again.
    if (!picture_) {
      Engine::Log::Error("The monkey's picture cannot be made: " + error);
      return;
    }
  }
  Engine::DrawFrame(host_->GetRuntime(), picture_->GetPainter());
}

void MonkeyGame::Relaunch() {
  // Copied first, because the runtime holding the size dies with the host.
  const Engine::ScreenSize screen = host_->GetRuntime().GetScreenSize();
  host_.reset();
  Launch(screen);
}

void MonkeyGame::Launch(Engine::ScreenSize screen) {
  // Each launch draws its own stream, so a relaunch does not replay the one before.
  Engine::Random::Seed(gameSeed_ + static_cast<std::uint32_t>(launches_++));
  host_ = std::make_unique<Engine::HeadlessHost>(screen);
  Engine::Runtime& runtime = host_->GetRuntime();
  PrepareGame(runtime);
  if (ScreenProbe::HasMenu()) {
    runtime.LoadSceneNow(STARTUP_SCENE);
  } else {
    ChooseStartLevel(0);
    runtime.LoadSceneNow(GAME_SCENE);
  }
}
