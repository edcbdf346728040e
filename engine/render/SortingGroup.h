// Makes every renderer in its object's subtree sort as one item at the group's layer and
// order; inside the group the renderers keep their own layer, order and hierarchy order.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/render/SortingPlace.h"

namespace Engine {

class SortingGroup : public Component, public SortingPlace {
 public:
  // Members: "layer" (name or id), "order".
  void Configure(const nlohmann::json& json);
};

}  // namespace Engine
