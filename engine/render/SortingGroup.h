// Makes every renderer in its object's subtree sort as one item at the group's layer and
// order; inside the group the renderers keep their own layer, order and hierarchy order.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {

class SortingGroup : public Component {
 public:
  int SortingLayerId() const { return layerId_; }
  void SetSortingLayerId(int id);
  std::string_view SortingLayerName() const;
  // An unknown name is logged and leaves the layer as it was.
  void SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }

  // Members: "layer" (name or id), "order".
  void Configure(const nlohmann::json& json);

 private:
  int layerId_ = 0;
  int order_ = 0;
};

}  // namespace Engine
