/*
 * Keeps events in a map ordered by due frame and passes them to the host through Inject, which
 * logs each one and tracks what is held. A host must be attached before anything is delivered or
 * the screen size is asked for. Scheduling and delivery both count from the frame last set, so
 * that has to be current first.
 */
#include "tools/monkey/Hands.h"

#include <cmath>
#include <vector>

#include "engine/host/HeadlessHost.h"

namespace {

// Whole hundredths, so 1.5 becomes "150" and the log needs no float formatting.
std::string Number(float value) { return std::to_string(static_cast<long>(std::lround(value * 100.0f))); }

// These words go into the log's hash, so rewording one changes the hash of every run that has such
// an event.
std::string Describe(const HandEvent& event) {
  const std::string key = std::to_string(static_cast<int>(event.key));
  const std::string button = std::to_string(static_cast<int>(event.button));
  const std::string at = Number(event.position.x) + "," + Number(event.position.y);
  switch (event.kind) {
    case HandEvent::Kind::KeyDown:
      return "key-down " + key;
    case HandEvent::Kind::KeyUp:
      return "key-up " + key;
    case HandEvent::Kind::PointerDown:
      return "pointer-down " + at;
    case HandEvent::Kind::PointerMove:
      return "pointer-move " + at;
    case HandEvent::Kind::PointerUp:
      return "pointer-up " + at;
    case HandEvent::Kind::Wheel:
      return "wheel " + at;
    case HandEvent::Kind::PadDown:
      return "pad-down " + button;
    case HandEvent::Kind::PadUp:
      return "pad-up " + button;
    case HandEvent::Kind::Stick:
      return "stick " + at;
    case HandEvent::Kind::Resize:
      return "resize " + at;
    case HandEvent::Kind::FocusLost:
      return "focus-lost";
    case HandEvent::Kind::FocusGained:
      return "focus-gained";
  }
  return "?";
}

}  // namespace

// State is forgotten without sending releases, since it described the previous host. The frame
// number carries over.
void Hands::Attach(Engine::HeadlessHost& host) {
  host_ = &host;
  scheduled_.clear();
  keysHeld_.clear();
  padHeld_.clear();
  pointerHeld_ = false;
  stickOff_ = false;
  focusLost_ = false;
}

void Hands::Schedule(int delayFrames, const HandEvent& event) {
  // A negative delay counts as 0. At frame 100 a delay of 5 is due at 105; events with the same
  // due frame keep their order of insertion.
  scheduled_.emplace(frame_ + static_cast<std::uint64_t>(delayFrames < 0 ? 0 : delayFrames), event);
}

void Hands::DeliverDue() {
  // Also takes events whose frame has already passed, so none is lost if a frame is skipped.
  while (!scheduled_.empty() && scheduled_.begin()->first <= frame_) {
    const HandEvent event = scheduled_.begin()->second;
    scheduled_.erase(scheduled_.begin());
    Inject(event);
  }
}

void Hands::LetGo() {
  // Cleared first, or a press still waiting could land after the releases below.
  scheduled_.clear();
  // A copy, because Inject erases from keysHeld_ while this loop runs; the buttons below need the
  // same.
  const std::vector<Engine::Key> keys(keysHeld_.begin(), keysHeld_.end());
  for (const Engine::Key key : keys) {
    Inject(HandEvent::OfKey(HandEvent::Kind::KeyUp, key));
  }
  const std::vector<Engine::GamepadButton> buttons(padHeld_.begin(), padHeld_.end());
  for (const Engine::GamepadButton button : buttons) {
    Inject(HandEvent::OfPad(HandEvent::Kind::PadUp, button));
  }
  if (pointerHeld_) {
    // Released where the pointer last was, so letting go does not move it.
    Inject(HandEvent::At(HandEvent::Kind::PointerUp, pointer_));
  }
  if (stickOff_) {
    Inject(HandEvent::At(HandEvent::Kind::Stick, {}));
  }
  if (focusLost_) {
    Inject(HandEvent::Of(HandEvent::Kind::FocusGained));
  }
}

Engine::ScreenSize Hands::Screen() const { return host_->GetRuntime().GetScreenSize(); }

void Hands::Inject(const HandEvent& event) {
  // Logged before the host acts, so the line is there even if the call never returns.
  log_.Write(frame_, Describe(event));
  switch (event.kind) {
    case HandEvent::Kind::KeyDown:
      // A set, so a key pressed twice is held once and a single release clears it.
      keysHeld_.insert(event.key);
      host_->PressKey(event.key);
      break;
    case HandEvent::Kind::KeyUp:
      keysHeld_.erase(event.key);
      host_->ReleaseKey(event.key);
      break;
    case HandEvent::Kind::PointerDown:
      pointerHeld_ = true;
      pointer_ = event.position;
      host_->PointerPress(event.position);
      break;
    case HandEvent::Kind::PointerMove:
      pointer_ = event.position;
      host_->PointerMove(event.position);
      break;
    case HandEvent::Kind::PointerUp:
      pointerHeld_ = false;
      pointer_ = event.position;
      host_->PointerRelease(event.position);
      break;
    case HandEvent::Kind::Wheel:
      host_->TurnWheel(event.position);
      break;
    case HandEvent::Kind::PadDown:
      padHeld_.insert(event.button);
      host_->PressGamepad(event.button);
      break;
    case HandEvent::Kind::PadUp:
      padHeld_.erase(event.button);
      host_->ReleaseGamepad(event.button);
      break;
    case HandEvent::Kind::Stick:
      // Only an exact zero on both axes counts as centred; otherwise LetGo has to send the stick
      // back.
      stickOff_ = event.position.x != 0.0f || event.position.y != 0.0f;
      host_->MoveStick(event.position);
      break;
    case HandEvent::Kind::Resize:
      host_->GetRuntime().SetScreenSize(
          {static_cast<int>(event.position.x), static_cast<int>(event.position.y)});
      break;
    case HandEvent::Kind::FocusLost:
    case HandEvent::Kind::FocusGained:
      focusLost_ = event.kind == HandEvent::Kind::FocusLost;
      if (focusLost_) {
        host_->LoseFocus();
      } else {
        host_->GainFocus();
      }
      break;
  }
}
