/*
 * Drives a Runtime by hand, without a window. The input methods only queue an event on the
 * runtime's input; a frame must be stepped afterwards for it to take effect. For as long as the
 * host lives, the log sink, which is shared through Log, points at the host's own list, and
 * LogTexts and Logged search that list.
 */
#include "engine/host/HeadlessHost.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace Engine {

// Member order matters here: log_ exists before the sink that appends to it, and runtime_ is built
// after the sink is set, so anything logged during its construction is captured too. The sink
// holds this, so it must not outlive the host.
HeadlessHost::HeadlessHost(ScreenSize screen)
    : previousSink_(Log::SetSink([this](const LogLine& line) { log_.push_back(line); })) {
  // SDL (started by the first sound) would turn SIGINT and SIGTERM into a quit event that
  // no loop here reads: a test or a benchmark could then not be stopped.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  runtime_.SetScreenSize(screen);
}

HeadlessHost::~HeadlessHost() {
  // Tear the scene down while the log is still captured, then give stderr back.
  while (!runtime_.Roots().empty()) {
    // Roots() is asked again each round because destroying an object changes the list; the last
    // root goes first.
    runtime_.DestroyNow(*runtime_.Roots().back());
  }
  Log::SetSink(std::move(previousSink_));
}

void HeadlessHost::BuildScene(std::string name, SceneBuilder builder) {
  // The copy is needed because name is moved into the registration before the scene is loaded by
  // that name.
  const std::string sceneName = name;
  runtime_.RegisterScene(std::move(name), std::move(builder));
  runtime_.LoadSceneNow(sceneName);
}

void HeadlessHost::Step(float frameSeconds) { runtime_.Step(frameSeconds); }

void HeadlessHost::StepFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) {
    runtime_.Step(frameSeconds);
  }
}

void HeadlessHost::StepSeconds(float seconds, float frameSeconds) {
  // The target is fixed once, so zero or negative seconds run no frame. The loop ends only when
  // game time reaches it, so steps must advance the clock: 0.1 s in frames of 0.04 s takes three
  // steps, to 0.12, if each counts in full.
  const double until = runtime_.GetClock().GameTime() + static_cast<double>(seconds);
  while (runtime_.GetClock().GameTime() < until) {
    runtime_.Step(frameSeconds);
  }
}

void HeadlessHost::PressKey(Key key) {
  runtime_.GetInput().Queue({InputEvent::Kind::KeyPressed, key, {}});
}

void HeadlessHost::ReleaseKey(Key key) {
  runtime_.GetInput().Queue({InputEvent::Kind::KeyReleased, key, {}});
}

void HeadlessHost::PointerPress(Vec2 pixels) {
  // Key::Count fills the key field of events that concern no key.
  runtime_.GetInput().Queue({InputEvent::Kind::PointerPressed, Key::Count, pixels});
}

void HeadlessHost::PointerMove(Vec2 pixels) {
  runtime_.GetInput().Queue({InputEvent::Kind::PointerMoved, Key::Count, pixels});
}

void HeadlessHost::LoseFocus() { runtime_.GetInput().Queue({InputEvent::Kind::FocusLost, Key::Count, {}}); }

void HeadlessHost::GainFocus() { runtime_.GetInput().Queue({InputEvent::Kind::FocusGained, Key::Count, {}}); }

void HeadlessHost::PointerRelease(Vec2 pixels) {
  runtime_.GetInput().Queue({InputEvent::Kind::PointerReleased, Key::Count, pixels});
}

void HeadlessHost::TurnWheel(Vec2 notches) {
  // Notches travel in the same field as pointer pixels, so the event's kind alone tells the unit.
  runtime_.GetInput().Queue({InputEvent::Kind::WheelTurned, Key::Count, notches});
}

void HeadlessHost::PressGamepad(GamepadButton button) {
  runtime_.GetInput().Queue({InputEvent::Kind::GamepadPressed, Key::Count, {}, button});
}

void HeadlessHost::ReleaseGamepad(GamepadButton button) {
  runtime_.GetInput().Queue({InputEvent::Kind::GamepadReleased, Key::Count, {}, button});
}

void HeadlessHost::MoveStick(Vec2 position) {
  runtime_.GetInput().Queue({InputEvent::Kind::GamepadStickMoved, Key::Count, position});
}

std::vector<std::string> HeadlessHost::LogTexts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const LogLine& line : log_) {
    if (line.level == level) {
      texts.push_back(line.text);
    }
  }
  return texts;
}

bool HeadlessHost::Logged(LogLevel level, std::string_view text) const {
  // The whole text must match, not a part of it.
  return std::any_of(log_.begin(), log_.end(),
                     [&](const LogLine& line) { return line.level == level && line.text == text; });
}

}  // namespace Engine
