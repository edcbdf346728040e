/*
 * Shows a tutorial page in steps that the caller drives: SetAnim poses the page and fills in its
 * texts, PlayAnim lets it run, and StopAnim disables the animator and deactivates the dialog. Only
 * SetAnim binds the dialog's parts itself; the other two do nothing to an animator not yet found.
 */
#include "screen/dialogs/DialogTutorial.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "lib/ui/InputText.h"
#include "lib/ui/SpriteStage.h"

namespace {

Engine::Label* LabelAt(Engine::SceneObject& root, const char* path) {
  Engine::SceneObject* child = root.FindChild(path);
  return child != nullptr ? child->GetComponent<Engine::Label>() : nullptr;
}

}  // namespace

void DialogTutorial::OnBind() {
  _title = LabelAt(Object(), "Title");
  _text = LabelAt(Object(), "Text");
  if (Engine::SceneObject* stage = Object().FindChild("Stage")) {
    // Only an empty Stage gets the template, so pages already placed there are not doubled.
    if (stage->ChildCount() == 0) {
      Engine::Templates::Instantiate(PAGES_PREFAB, stage);
    }
    if (auto* sprites = stage->GetComponent<Lib::UI::SpriteStage>()) {
      sprites->Adopt();
    }
  }
  // Searched once the Stage is filled, since the animator may arrive with the pages.
  _animator = Object().GetComponentInChildren<Engine::Animator>(true);
  if (!_animator) {
    Engine::Log::Error("DialogTutorial on \"" + Object().Name() + "\": no page animation below it.");
  }
}

void DialogTutorial::SetAnim(int animNumber) {
  Bind();
  // Callers count from 0, clips and text keys from 1: animNumber 0 plays "1" and reads
  // "tutorial.1.title".
  const std::string page = std::to_string(animNumber + 1);
  if (Engine::Animator* animator = _animator.Get()) {
    animator->SetEnabled(true);
    animator->SetUnscaledTime(UnscaledTime());
    animator->Play(page);
    // Evaluating zero seconds applies the first frame now; speed 0 then holds it until PlayAnim.
    animator->Evaluate(0.0f);
    animator->SetSpeed(0.0f);
  }
  if (Engine::Label* title = _title.Get()) {
    title->SetText(Lib::UI::InputText("tutorial." + page + ".title"));
  }
  if (Engine::Label* text = _text.Get()) {
    text->SetText(Lib::UI::InputText("tutorial." + page + ".text"));
  }
}

void DialogTutorial::PlayAnim() {
  if (Engine::Animator* animator = _animator.Get()) {
    animator->SetSpeed(PLAY_SPEED);
  }
}

void DialogTutorial::StopAnim() {
  if (Engine::Animator* animator = _animator.Get()) {
    animator->SetEnabled(false);
  }
  Object().SetActive(false);
}
