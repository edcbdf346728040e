// The achievement pop-up: one achievement's picture and text, sliding in from the right
// edge of the canvas and bouncing to rest. It closes on the first press or Escape once it
// has been shown for CLOSE_DELAY, and is armed again by the next SetAchievement. Its x at
// a time into the slide is the canvas width times the bounce curve at that time, so the
// slide never depends on where a tween took its start.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "lib/easing/GravityBounceEasing.h"
#include "screen/dialogs/Dialog.h"

class AchievementDefs;

namespace Engine {
class Image;
class Label;
class RectTransform;
}  // namespace Engine

class DialogAchievement : public ClosableDialog {
 public:
  static constexpr float SLIDE_TIME = 1.0f;
  // Seconds shown before a press closes it.
  static constexpr float CLOSE_DELAY = 1.0f;

  DialogAchievement();

  Engine::Event<> OnCloseAchievement;

  void SetAchievement(int index);
  // Places the pop-up at the right edge of the canvas and slides it to x = 0.
  void SlideIn();
  // The pop-up's x after seconds of its slide.
  float SlideX(float seconds) const;
  float CanvasWidth() const;

  bool ReadyForPress() const override;

 protected:
  void OnBind() override;
  void OnEnable() override;
  void RaiseClose() override { OnCloseAchievement.Invoke(); }

 private:
  void PlaceAt(float seconds);

  Lib::Easing::GravityBounceEasing _achievementEasing;
  Engine::Ref<AchievementDefs> _defs;
  Engine::Ref<Engine::Image> _image;
  Engine::Ref<Engine::Label> _text;
  Engine::Ref<Engine::RectTransform> _rect;
  Engine::TweenHandle _slide;
  float _slideSeconds = 0.0f;
  double _enableTime = 0.0;
};
