// A value from 0 to 1 set by sliding: a press on it puts the value under the pointer, and
// the value follows the pointer until it is let go (off the slider too); with the focus on it, left and right (arrows, D-pad, stick) step it by Step().
// Its "Fill" child is stretched from the left edge to the value, its "Handle" child sits
// at the value. OnValueChanged is raised with the new value each time the value changes.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable {
 public:
  static constexpr float DEFAULT_STEP = 0.1f;

  Event<float> OnValueChanged;

  float Value() const { return value_; }
  // Clamped to 0..1.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float Step() const { return step_; }
  void SetStep(float step) { step_ = step; }
  // Steps towards 1 (steps > 0) or 0, to the marks at multiples of Step(); false when the
  // value did not change (at that end already, or not pressable).
  bool StepBy(int steps);

  void Click() override;

  // Members: "value", "step", "fill" and "handle" (child paths), "interactable", "target",
  // "defaultFocus", "backControl".
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowValue();
  void FollowPointer();
  RectTransform* Child(const std::string& path) const;

  float value_ = 1.0f;
  float step_ = DEFAULT_STEP;
  bool dragging_ = false;
  std::string fillPath_ = "Fill";
  std::string handlePath_ = "Handle";
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace Engine
