/*
 * Resolves a target graphic on waking and tints it from two things: whether the control is
 * pressable and whether it is held. The tint is set again on each update as well as by the
 * setters, because a canvas group above can change what IsPressable returns without a call here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void Selectable::Awake() {
  if (!targetPath_.empty()) {
    SceneObject* holder = Object().FindChild(targetPath_);
    target_ = holder != nullptr ? holder->GetComponent<Graphic>() : nullptr;
    if (!target_) {
      Log::Error("\"" + Object().Name() + "\" has no child \"" + targetPath_ + "\" with a graphic to show presses on.");
    }
  }
  // Also reached when the path found nothing, so a wrong path is logged and the object's own
  // graphic is used. A target set by code before waking is kept.
  if (!target_) {
    target_ = Object().GetComponent<Graphic>();
  }
  ApplyTint();
}

void Selectable::ConfigureSelectable(ConfigFields& fields) {
  fields.Bool("interactable", [this](bool interactable) { SetInteractable(interactable); });
  fields.String("target", [this](const std::string& path) { targetPath_ = path; });
  fields.Bool("defaultFocus", [this](bool isDefault) { defaultFocus_ = isDefault; });
  fields.Bool("backControl", [this](bool isBack) { backControl_ = isBack; });
}

void Selectable::SetNavigation(FocusDirection direction, Selectable* neighbour) {
  // The direction's enum value is the index, so the array needs one entry for each FocusDirection.
  neighbours_[static_cast<std::size_t>(direction)] = neighbour;
}

Selectable* Selectable::Navigation(FocusDirection direction) const {
  return neighbours_[static_cast<std::size_t>(direction)].Get();
}

void Selectable::Update() { ApplyTint(); }

void Selectable::OnDisable() { held_ = false; }

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) {
    held_ = false;
  }
  ApplyTint();
}

// The tint follows the pointer, the focus and the press, which all come with input.
Activity Selectable::UpdateActivity() const { return Activity::Resting(); }

bool Selectable::IsPressable() const {
  if (!interactable_ || !IsActiveAndEnabled()) {
    return false;
  }
  const std::optional<UiPlace> place = PlaceOf(Object());
  // An object with no place has no group to forbid it and counts as pressable.
  return !place || place->interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic gets no more tints from here, so it would stay dark or faded without this.
  if (Graphic* old = target_.Get(); old != nullptr && old != graphic) {
    old->SetTint(NORMAL_TINT);
  }
  target_ = graphic;
  ApplyTint();
}

void Selectable::SetHeld(bool held) {
  held_ = held;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = target_.Get();
  if (graphic == nullptr) {
    return;
  }
  if (!IsPressable()) {
    graphic->SetTint(DISABLED_TINT);
  } else {
    graphic->SetTint(held_ ? PRESSED_TINT : NORMAL_TINT);
  }
}

}  // namespace Engine
