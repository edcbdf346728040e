// What buttons and toggles share: whether they can be pressed, and a target graphic
// tinted to show it (normal, held down, not pressable). The pointer reaches a selectable
// through any raycast-target graphic on its object or below it; the keyboard and gamepad
// through the focus (FocusNavigator.h), which these flags steer.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class FocusDirection { Up, Down, Left, Right };

class Selectable : public Component {
 public:
  static constexpr Color NORMAL_TINT{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1.0f};
  static constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Pressable now: interactable, enabled, and no canvas group above forbids it.
  bool IsPressable() const;

  Graphic* TargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  // Shown pressed: held down with the pointer on it.
  bool IsHeld() const { return held_; }

  // Called by the pointer and focus handling.
  void SetHeld(bool held);
  virtual void Click() = 0;

  // Where the focus starts in its screen or modal layer (the main action).
  bool IsDefaultFocus() const { return defaultFocus_; }
  void SetDefaultFocus(bool isDefault) { defaultFocus_ = isDefault; }
  // Back (Escape, the system back key, the gamepad's B) clicks it while it is in the focus
  // scope: the screen's or the dialog's own back or close button.
  bool IsBackControl() const { return backControl_; }
  void SetBackControl(bool isBack) { backControl_ = isBack; }
  // A neighbour for the focus to move to in that direction, over the nearest one there; for
  // layouts where the nearest is not the natural next. Null goes back to the nearest.
  void SetNavigation(FocusDirection direction, Selectable* neighbour);
  Selectable* Navigation(FocusDirection direction) const;
  // Whether the focus may rest on it.
  virtual bool TakesFocus() const { return true; }

 protected:
  // The target graphic is the graphic on the same object unless one is set, or named by
  // a child path in a template ("target").
  void Awake() override;
  // Members shared by buttons and toggles: "interactable", "target", "defaultFocus",
  // "backControl".
  void ConfigureSelectable(ConfigFields& fields);
  void Update() override;
  Activity UpdateActivity() const override;
  void OnDisable() override;

 private:
  void ApplyTint();

  Ref<Graphic> target_;
  std::string targetPath_;
  bool interactable_ = true;
  bool held_ = false;
  bool defaultFocus_ = false;
  bool backControl_ = false;
  Ref<Selectable> neighbours_[4];
};

}  // namespace Engine
