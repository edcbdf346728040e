// A big picture may be built with smaller copies beside it for screens that draw it
// smaller: "art/backgrounds/menu.png", made at 200 pixels per unit, and its copy at 100,
// "art/backgrounds/menu@100.png". Decoding the copy a screen needs costs a fraction of the
// whole picture, and drawing it needs no shrinking.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct PictureLevel {
  std::string name;
  float pixelsPerUnit = 0.0f;
};

// The name a copy of the picture at that many pixels per unit has: "<stem>@<n><extension>".
std::string PictureLevelName(std::string_view name, int pixelsPerUnit);

// The smallest copy of the picture named name (made at pixelsPerUnit) that still has at
// least drawnPixelsPerUnit, looked for at a half, a quarter, ... of pixelsPerUnit; the
// picture itself when no copy is fine enough, or none was built.
PictureLevel ChoosePictureLevel(std::string_view name, float pixelsPerUnit, float drawnPixelsPerUnit);

}  // namespace Engine
