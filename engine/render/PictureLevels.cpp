/*
 * Builds the names of reduced copies and picks one by halving the density and asking Resources
 * which of them exist.
 */
#include "engine/render/PictureLevels.h"

#include <cmath>

#include "engine/resources/Resources.h"

namespace Engine {

std::string PictureLevelName(std::string_view name, int pixelsPerUnit) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  // A dot counts only after the last slash, so "art.v2/menu" at 100 becomes "art.v2/menu@100".
  const std::size_t stemEnd = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
                                  ? dot
                                  : name.size();
  return std::string(name.substr(0, stemEnd)) + "@" + std::to_string(pixelsPerUnit) +
         std::string(name.substr(stemEnd));
}

PictureLevel ChoosePictureLevel(std::string_view name, float pixelsPerUnit, float drawnPixelsPerUnit) {
  PictureLevel chosen{std::string(name), pixelsPerUnit};
  // Copies are made at whole halvings; a level of under one pixel per unit is no picture.
  for (float level = pixelsPerUnit / 2.0f; level >= drawnPixelsPerUnit && level >= 1.0f; level /= 2.0f) {
    const float whole = std::round(level);
    // Once a level is fractional, as 37.5 after 75, no later halving is whole.
    if (whole != level) {
      break;
    }
    std::string levelName = PictureLevelName(name, static_cast<int>(whole));
    if (Resources::Exists(levelName)) {
      // A missing level does not end the search: from 200 with 40 needed, @50 is found even
      // without @100.
      chosen = {std::move(levelName), level};
    }
  }
  return chosen;
}

}  // namespace Engine
