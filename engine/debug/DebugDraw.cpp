/*
 * Collects debug shapes in one static overlay, stamped with the runtime and frame they were added
 * in. Adding refreshes a stale stamp and drops the old list, while reading only compares the
 * stamp, so old shapes are hidden even if nothing new is added.
 */
#include "engine/debug/DebugDraw.h"

#include <cstdint>

#include "engine/core/Runtime.h"

namespace Engine::DebugDraw {
namespace {

struct Overlay {
  bool enabled = false;
  Shapes shapes;
  // Which frame of which engine the shapes belong to: tests run several engines in a row.
  Runtime* runtime = nullptr;
  std::uint64_t frame = 0;
};

Overlay& TheOverlay() {
  static Overlay overlay;
  return overlay;
}

// With no runtime, a null pointer and frame 0 form the stamp, so shapes pile up until Clear is
// called.
bool BelongsToThisFrame(const Overlay& overlay) {
  Runtime* runtime = Runtime::TryCurrent();
  const std::uint64_t frame = runtime != nullptr ? runtime->GetClock().FrameCount() : 0;
  return overlay.runtime == runtime && overlay.frame == frame;
}

Shapes& ShapesOfThisFrame() {
  Overlay& overlay = TheOverlay();
  if (!BelongsToThisFrame(overlay)) {
    overlay.shapes = {};
    overlay.runtime = Runtime::TryCurrent();
    overlay.frame = overlay.runtime != nullptr ? overlay.runtime->GetClock().FrameCount() : 0;
  }
  return overlay.shapes;
}

}  // namespace

void SetEnabled(bool enabled) {
  TheOverlay().enabled = enabled;
  Clear();
}

bool Enabled() { return TheOverlay().enabled; }

void AddLine(Vec2 from, Vec2 to, Color color) {
  if (Enabled()) {
    ShapesOfThisFrame().lines.push_back({from, to, color});
  }
}

void AddRectangle(Vec2 min, Vec2 max, Color color) {
  if (Enabled()) {
    ShapesOfThisFrame().rectangles.push_back({min, max, color});
  }
}

void AddCircle(Vec2 centre, float radius, Color color) {
  if (Enabled()) {
    ShapesOfThisFrame().circles.push_back({centre, radius, color});
  }
}

// The reference points at static storage, so shapes added later in the frame show up through it.
const Shapes& CurrentShapes() {
  static const Shapes none;
  const Overlay& overlay = TheOverlay();
  return overlay.enabled && BelongsToThisFrame(overlay) ? overlay.shapes : none;
}

void Clear() {
  Overlay& overlay = TheOverlay();
  overlay.shapes = {};
  // Resetting the runtime makes the next add under a running engine stamp the list anew.
  overlay.runtime = nullptr;
}

}  // namespace Engine::DebugDraw
