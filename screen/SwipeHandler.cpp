/*
 * Follows one press from OnDown, ages it in Tick and judges it in OnUp by duration and travel. The
 * _pointerDown flag links the three: once it is cleared, the release is ignored.
 */
#include "screen/SwipeHandler.h"

#include <cmath>
#include <utility>

SwipeHandler::SwipeHandler(Callback callback, OverControlQuery pointerOverControl)
    : _callback(std::move(callback)), _pointerOverControl(std::move(pointerOverControl)) {}

void SwipeHandler::OnDown(Engine::Vec2 pointerPosition) {
  // Nothing is recorded here, so the release that follows finds no tracked press.
  if (_pointerOverControl && _pointerOverControl()) {
    return;
  }
  _pointerDownTimeMS = 0.0f;
  _pointerDown = true;
  _startPoint = pointerPosition;
}

void SwipeHandler::OnUp(Engine::Vec2 pointerPosition) {
  if (!_pointerDown) {
    return;
  }
  _pointerDown = false;
  // The age grows only in Tick, so a press and release with no Tick between them gives no move.
  if (_pointerDownTimeMS <= MINIMAL_DURATION_MS) {
    return;
  }
  const eMove direction = DirectionTo(pointerPosition);
  if (direction != eMove::NO_MOVE && _callback) {
    _callback(direction);
  }
}

void SwipeHandler::Tick(float deltaTime) {
  if (!_pointerDown) {
    return;
  }
  _pointerDownTimeMS += deltaTime;
  if (_pointerDownTimeMS > MAXIMAL_DURATION) {
    _pointerDown = false;
  }
}

eMove SwipeHandler::DirectionTo(Engine::Vec2 pointerPosition) const {
  const float dx = std::abs(_startPoint.x - pointerPosition.x);
  const float dy = std::abs(_startPoint.y - pointerPosition.y);
  // Travel of 80 right and 60 up gives RIGHT; an exact diagonal gives no move.
  if (dx > dy) {
    if (pointerPosition.x - _startPoint.x > MINIMAL_DISTANCE) {
      return eMove::RIGHT;
    }
    if (_startPoint.x - pointerPosition.x > MINIMAL_DISTANCE) {
      return eMove::LEFT;
    }
  } else if (dy > dx) {
    if (pointerPosition.y - _startPoint.y > MINIMAL_DISTANCE) {
      return eMove::UP;
    }
    if (_startPoint.y - pointerPosition.y > MINIMAL_DISTANCE) {
      return eMove::DOWN;
    }
  }
  return eMove::NO_MOVE;
}
