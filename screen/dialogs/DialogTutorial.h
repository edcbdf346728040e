// A tutorial page: the page's animation (the template "Tutorial Pages", placed on the
// dialog's Stage) with its title and text. It closes once, on the first press or Escape
// after its pop-in, so a tap during the pop-in cannot dismiss a page never shown again.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "screen/dialogs/Dialog.h"

namespace Engine {
class Animator;
class Label;
}  // namespace Engine

class DialogTutorial : public ClosableDialog {
 public:
  static constexpr const char* PAGES_PREFAB = "Tutorial Pages";
  static constexpr int PAGES_COUNT = 5;
  static constexpr float PLAY_SPEED = 0.8f;

  Engine::Event<> OnCloseTutorial;

  // Shows page animNumber (0..4) standing still on its first frame, with its texts.
  void SetAnim(int animNumber);
  void PlayAnim();
  // Stops the animation and hides the dialog.
  void StopAnim();

  Engine::Animator* PageAnimator() const {
    Bind();
    return _animator.Get();
  }

 protected:
  void OnBind() override;
  void RaiseClose() override { OnCloseTutorial.Invoke(); }

 private:
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<Engine::Label> _title;
  Engine::Ref<Engine::Label> _text;
};
