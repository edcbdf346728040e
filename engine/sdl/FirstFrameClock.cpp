/*
 * Writes one clock reading to the file the environment names, at the first frame presented.
 */
#include "engine/sdl/FirstFrameClock.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace Engine {

FirstFrameClock::FirstFrameClock() : path_(std::getenv("PAIRADISE_FIRST_FRAME_FILE")) {}

void FirstFrameClock::FramePresented() {
  if (written_ || path_ == nullptr || *path_ == '\0') {
    return;
  }
  // Set before writing, so a failed write is warned about once and not retried every frame. The
  // clock is read before the file opens, keeping that delay out of the result.
  written_ = true;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::ofstream file(path_, std::ios::trunc);
  file << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << '\n';
  if (!file.flush()) {
    Log::Warning("The time of the first frame could not be written to the file PAIRADISE_FIRST_FRAME_FILE names.");
  }
}

}  // namespace Engine
