#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace Engine {

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) {
    OnValueChanged.Invoke(value_);
  }
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  ShowValue();
}

bool Slider::StepBy(int steps) {
  if (!IsPressable() || steps == 0) {
    return false;
  }
  const float before = value_;
  // Steps land on multiples of the step, so a value dragged in between goes to the next mark.
  const float marks = std::round(value_ / step_ * 1000.0f) / 1000.0f;
  const float from = steps > 0 ? std::floor(marks) : std::ceil(marks);
  SetValue((from + static_cast<float>(steps)) * step_);
  return value_ != before;
}

RectTransform* Slider::Child(const std::string& path) const {
  SceneObject* child = path.empty() ? nullptr : Object().FindChild(path);
  return child != nullptr ? child->GetComponent<RectTransform>() : nullptr;
}

void Slider::Awake() {
  Selectable::Awake();
  fill_ = Child(fillPath_);
  handle_ = Child(handlePath_);
  ShowValue();
}

void Slider::Update() {
  Selectable::Update();
  // A press of the pointer on it (not Enter with the focus on it) drags the value until
  // it is let go, wherever the pointer goes meanwhile.
  const bool pointerHolds = Input::PointerHeld() || Input::PointerUp();
  if (IsHeld() && pointerHolds) {
    dragging_ = true;
  }
  if (!dragging_ || !pointerHolds || !IsPressable()) {
    dragging_ = false;
    return;
  }
  if (!Input::PointerHeld()) {
    dragging_ = false;  // this frame's release still sets the value
  }
  FollowPointer();
}

void Slider::Click() {
  // A press and its release in one frame (a quick tap) is only a click: it too puts the
  // value under the pointer. A click by Enter changes nothing.
  if (Input::PointerUp() && IsPressable()) {
    FollowPointer();
  }
}

void Slider::FollowPointer() {
  const std::optional<UiPlace> place = PlaceOf(Object());
  if (!place) {
    return;
  }
  const UiRect bounds = CanvasBounds(*place);
  if (bounds.size.x <= 0.0f) {
    return;
  }
  const float scale = Canvas::ScaleFor(Runtime::Current().GetScreenSize());
  const float x = Input::PointerPosition().x / scale;
  SetValue((x - bounds.min.x) / bounds.size.x);
}

void Slider::ShowValue() {
  if (RectTransform* fill = fill_.Get()) {
    fill->SetAnchors({0.0f, fill->AnchorMin().y}, {value_, fill->AnchorMax().y});
  }
  if (RectTransform* handle = handle_.Get()) {
    handle->SetAnchors({value_, handle->AnchorMin().y}, {value_, handle->AnchorMax().y});
  }
}

void Slider::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "Slider", Object());
  fields.Float("value", [this](float value) { value_ = std::clamp(value, 0.0f, 1.0f); });
  fields.Float("step", [&](float step) {
    if (step > 0.0f && step <= 1.0f) {
      step_ = step;
    } else {
      fields.Error("step", "must be more than 0 and at most 1");
    }
  });
  fields.String("fill", [this](const std::string& path) { fillPath_ = path; });
  fields.String("handle", [this](const std::string& path) { handlePath_ = path; });
  ConfigureSelectable(fields);
}

}  // namespace Engine
