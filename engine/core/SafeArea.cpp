/*
 * Holds one set of insets and one pixel density for the whole process. The page's call, the
 * environment variable and direct callers all store insets through Set. Drawn pixels are worked
 * out on each read, so insets and density may arrive in either order.
 */
#include "engine/core/SafeArea.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#define PAIRADISE_EXPORTED EMSCRIPTEN_KEEPALIVE
#else
#define PAIRADISE_EXPORTED
#endif

namespace Engine::SafeArea {
namespace {

Insets& Stored() {
  static Insets insets;
  return insets;
}

float& Density() {
  static float density = 1.0f;
  return density;
}

float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

}  // namespace

void Set(Insets windowPixels) {
  Stored() = {NonNegative(windowPixels.top), NonNegative(windowPixels.right), NonNegative(windowPixels.bottom),
              NonNegative(windowPixels.left)};
}

Insets Get() { return Stored(); }

void SetPixelDensity(float density) { Density() = std::isfinite(density) && density > 0.0f ? density : 1.0f; }

float PixelDensity() { return Density(); }

Insets InScreenPixels() {
  const Insets insets = Stored();
  const float d = Density();
  return {insets.top * d, insets.right * d, insets.bottom * d, insets.left * d};
}

std::optional<Insets> Parse(std::string_view text) {
  std::array<float, 4> values{};
  std::size_t next = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The last field takes all the remaining text, so "1,2,3,4,5" gives "4,5" here and fails the
    // full-parse check below.
    const std::size_t end = i + 1 < values.size() ? text.find(',', next) : text.size();
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string field(text.substr(next, end - next));
    char* parsedTo = nullptr;
    values[i] = std::strtof(field.c_str(), &parsedTo);
    // An empty field needs its own test: strtof stops at its start, which is also its end, and it
    // would pass as 0.
    if (field.empty() || parsedTo != field.c_str() + field.size() || !std::isfinite(values[i])) {
      return std::nullopt;
    }
    next = end + 1;
  }
  return Insets{values[0], values[1], values[2], values[3]};
}

bool SetFromEnvironment() {
  const char* text = std::getenv("PAIRADISE_SAFE_AREA");
  if (text == nullptr) {
    return false;
  }
  const std::optional<Insets> insets = Parse(text);
  // Text that does not parse leaves the earlier insets in place.
  if (insets) {
    Set(*insets);
  }
  return insets.has_value();
}

}  // namespace Engine::SafeArea

extern "C" PAIRADISE_EXPORTED void pairadise_set_safe_area(float top, float right, float bottom, float left) {
  Engine::SafeArea::Set({top, right, bottom, left});
}
