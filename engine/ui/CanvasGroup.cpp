/*
 * Stores the group's opacity and two switches, set from code or JSON, for others to read.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "CanvasGroup", Object());
  // Goes through the setter for its clamping: an alpha of 1.4 in the JSON becomes 1.
  fields.Float("alpha", [this](float alpha) { SetAlpha(alpha); });
  fields.Bool("interactable", [this](bool interactable) { interactable_ = interactable; });
  fields.Bool("blocksRaycasts", [this](bool blocks) { blocksRaycasts_ = blocks; });
}

}  // namespace Engine
