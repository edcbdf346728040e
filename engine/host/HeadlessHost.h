// The engine without a window, for tests and tools: build a scene, step frames with a
// fixed frame time, inject keys, pointer, wheel and gamepad events, and read what was logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

class HeadlessHost {
 public:
  explicit HeadlessHost(ScreenSize screen = {});
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Runtime& GetRuntime() { return runtime_; }

  // Registers a scene built by builder and loads it at once.
  void BuildScene(std::string name, SceneBuilder builder);

  void Step(float frameSeconds = 1.0f / 60.0f);
  void StepFrames(int frames, float frameSeconds = 1.0f / 60.0f);
  // Steps until game time has advanced by at least seconds.
  void StepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

  // Injected input is seen by the next frame.
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void PointerPress(Vec2 pixels);
  void PointerMove(Vec2 pixels);
  void PointerRelease(Vec2 pixels);
  // The window going to the background (another window, minimised) and coming back.
  void LoseFocus();
  void GainFocus();
  // notches: y > 0 turns away from the player.
  void TurnWheel(Vec2 notches);
  void PressGamepad(GamepadButton button);
  void ReleaseGamepad(GamepadButton button);
  // -1..1 on each axis, y up, before the dead zone.
  void MoveStick(Vec2 position);

  const std::vector<LogLine>& LogLines() const { return log_; }
  std::vector<std::string> LogTexts(LogLevel level) const;
  bool Logged(LogLevel level, std::string_view text) const;
  void ClearLog() { log_.clear(); }

 private:
  std::vector<LogLine> log_;
  Log::Sink previousSink_;
  Runtime runtime_;
};

}  // namespace Engine
