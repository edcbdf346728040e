// The field's state through one level: waiting to start, idle, a move playing out, a catch,
// pairs fading, the level being lost, and the two final states.
#pragma once

enum class eFieldState {
  IDLE = 0,
  MOVING = 1,
  DYING = 2,
  MATCHING = 3,
  ANTEATED = 4,
  WIN = 5,
  LOST = 6,
  START_DELAY = 7,
};
