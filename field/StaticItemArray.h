// One world's templates, by index: 0 the world's stone piece, 1..6 the floor tiles the
// world's floor map chooses, then the decorations the level data names by index.
#pragma once

#include <string>
#include <vector>

struct StaticItemArray {
  std::vector<std::string> staticItems;
};
