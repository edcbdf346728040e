// The screen's safe area: how far in from each edge a notch, rounded corners or a home bar
// may hide what is drawn there. The pictures still fill the whole screen; controls and texts
// keep out of these insets. They are given in window pixels (a browser page's CSS pixels,
// reported by the page through pairadise_set_safe_area) and turned into drawn pixels with
// the window's pixel density. On the desktop they are zero unless a test or the
// PAIRADISE_SAFE_AREA variable ("top,right,bottom,left") sets them.
#pragma once

#include <optional>
#include <string_view>

namespace Engine {

struct Insets {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
  friend constexpr bool operator==(const Insets&, const Insets&) = default;
};

namespace SafeArea {

// Negative or non-finite values count as 0.
void Set(Insets windowPixels);
Insets Get();
// Drawn pixels per window pixel (2 on a double-density display); 1 when unknown.
void SetPixelDensity(float density);
float PixelDensity();
// The insets in drawn pixels, the unit of the screen size.
Insets InScreenPixels();
// "top,right,bottom,left" in window pixels; none unless it is four numbers.
std::optional<Insets> Parse(std::string_view text);
// Sets the insets from PAIRADISE_SAFE_AREA when it holds four numbers; false otherwise.
bool SetFromEnvironment();

}  // namespace SafeArea
}  // namespace Engine

// Called by the page with the CSS env(safe-area-inset-*) values.
extern "C" void pairadise_set_safe_area(float top, float right, float bottom, float left);
