// The real game in the headless host, started as the app starts it: the same components,
// templates, save services and scenes, opening on the start-up scene (or, in a build
// without the menu, on a level). Quitting ends this launch; Relaunch starts the game
// afresh on the same save, as a player opening it again would.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/OffscreenTarget.h"

class MonkeyGame {
 public:
  static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

  MonkeyGame(std::uint32_t gameSeed, Engine::ScreenSize screen);
  ~MonkeyGame();
  MonkeyGame(const MonkeyGame&) = delete;
  MonkeyGame& operator=(const MonkeyGame&) = delete;

  Engine::HeadlessHost& Host() { return *host_; }
  void Step() { host_->Step(FRAME_SECONDS); }
  // Draws the frame as the window would, with the software painter into a picture in memory.
  void Draw();
  bool QuitRequested() const { return host_->GetRuntime().QuitRequested(); }
  void Relaunch();

 private:
  void Launch(Engine::ScreenSize screen);

  std::uint32_t gameSeed_;
  int launches_ = 0;
  std::unique_ptr<Engine::HeadlessHost> host_;
  std::unique_ptr<Engine::OffscreenTarget> picture_;
  Engine::ScreenSize pictureSize_;
};
