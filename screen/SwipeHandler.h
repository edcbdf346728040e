// Turns one press and release of the primary pointer into at most one move. A touch and a
// mouse drag are the same gesture: the engine drives the primary pointer from the first
// touch. The controller feeds it once per frame and merges the result with the arrow keys.
#pragma once

#include <functional>

#include "core/Move.h"
#include "engine/core/Math.h"

class SwipeHandler {
 public:
  // Seconds a press must last; compared with the summed frame times of the press. Both
  // names end in MS for historical reasons only: every time in this class is in seconds.
  static constexpr float MINIMAL_DURATION_MS = 0.03f;
  // Pixels of travel along the dominant axis.
  static constexpr float MINIMAL_DISTANCE = 50.0f;
  // A press held longer than this is a hold, not a swipe.
  static constexpr float MAXIMAL_DURATION = 1.0f;

  using Callback = std::function<void(eMove)>;
  using OverControlQuery = std::function<bool()>;

  // pointerOverControl tells whether a press lands on a button, a toggle or a dialog, which
  // then receives the press instead; empty means the screen has no controls.
  explicit SwipeHandler(Callback callback, OverControlQuery pointerOverControl = {});

  // Positions are screen pixels with the origin at the bottom left, y up.
  void OnDown(Engine::Vec2 pointerPosition);
  void OnUp(Engine::Vec2 pointerPosition);
  // Ages the tracked press by one frame's time.
  void Tick(float deltaTime);

  bool _pointerDown = false;
  // Seconds, despite the name.
  float _pointerDownTimeMS = 0.0f;

 private:
  eMove DirectionTo(Engine::Vec2 pointerPosition) const;

  Engine::Vec2 _startPoint;
  Callback _callback;
  OverControlQuery _pointerOverControl;
};
