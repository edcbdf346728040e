/*
 * Keeps a drawable's layer within the layer list: both setters check their input before they store
 * it and log what they refuse.
 */
#include "engine/render/SortingPlace.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

void SortingPlace::SetSortingLayerId(int id) {
  if (!SortingLayers::IsValid(id)) {
    Log::Error("Sorting layer id " + std::to_string(id) + " does not exist.");
    return;
  }
  layerId_ = id;
}

std::string_view SortingPlace::SortingLayerName() const { return SortingLayers::NameOf(layerId_); }

void SortingPlace::SetSortingLayerName(std::string_view name) {
  const int id = SortingLayers::IdOf(name);
  // IdOf gives -1 for an unknown name, and every real id is 0 or more.
  if (id < 0) {
    Log::Error("Sorting layer \"" + std::string(name) + "\" does not exist.");
    return;
  }
  layerId_ = id;
}

void SortingPlace::ConfigureSorting(ConfigFields& fields) {
  fields.Layer("layer", [this](int id) { layerId_ = id; });
  fields.Int("order", [this](int order) { order_ = order; });
}

}  // namespace Engine
