#include "engine/render/SortingGroup.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

void SortingGroup::SetSortingLayerId(int id) {
  if (!SortingLayers::IsValid(id)) {
    Log::Error("Sorting layer id " + std::to_string(id) + " does not exist.");
    return;
  }
  layerId_ = id;
}

std::string_view SortingGroup::SortingLayerName() const { return SortingLayers::NameOf(layerId_); }

void SortingGroup::SetSortingLayerName(std::string_view name) {
  const int id = SortingLayers::IdOf(name);
  if (id < 0) {
    Log::Error("Sorting layer \"" + std::string(name) + "\" does not exist.");
    return;
  }
  layerId_ = id;
}

void SortingGroup::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "SortingGroup", Object());
  fields.Layer("layer", [this](int id) { layerId_ = id; });
  fields.Int("order", [this](int order) { order_ = order; });
}

}  // namespace Engine
