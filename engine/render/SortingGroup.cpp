/*
 * Wraps a group's JSON settings in ConfigFields and hands them to ConfigureSorting to apply.
 */
#include "engine/render/SortingGroup.h"

#include <nlohmann/json.hpp>

#include "engine/render/ConfigFields.h"

namespace Engine {

void SortingGroup::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "SortingGroup", Object());
  ConfigureSorting(fields);
}

}  // namespace Engine
