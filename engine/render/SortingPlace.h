// Where a drawable sorts: a sorting layer and an order within it. Sprite renderers and sorting
// groups both carry one, so the layer checks and their error texts live here once.
#pragma once

#include <string_view>

namespace Engine {

class ConfigFields;

class SortingPlace {
 public:
  int SortingLayerId() const { return layerId_; }
  // An unknown id is logged and leaves the layer as it was.
  void SetSortingLayerId(int id);
  std::string_view SortingLayerName() const;
  // An unknown name is logged and leaves the layer as it was.
  void SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }

 protected:
  // Reads the template members "layer" (name or id) and "order".
  void ConfigureSorting(ConfigFields& fields);

 private:
  int layerId_ = 0;
  int order_ = 0;
};

}  // namespace Engine
