// Shared wait descriptors for routines, so that a timed sequence allocates nothing when it
// waits: `co_await Lib::Utils::Yielders::GetWaitForSeconds(0.35f);`. One descriptor per
// distinct duration (compared as exact floats) lives for the whole run.
//
// Our engine has no separate end-of-frame or fixed physics step for routines: both shared
// descriptors wait for the next frame, which is where such a wait resumes in this engine.
#pragma once

#include "engine/core/Routine.h"

namespace Lib::Utils {

struct Yielders {
  static const Engine::NextFrame& EndOfFrame();
  static const Engine::NextFrame& FixedStep();
  static const Engine::WaitForSeconds& GetWaitForSeconds(float seconds);
};

}  // namespace Lib::Utils
