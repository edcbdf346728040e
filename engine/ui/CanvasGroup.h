// Fades a whole subtree of the user interface (its opacity multiplies every graphic's)
// and can make its controls unpressable or let presses pass through it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // When false, the pointer passes through the subtree as if it were not there.
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  // Members: "alpha", "interactable", "blocksRaycasts".
  void Configure(const nlohmann::json& json);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace Engine
