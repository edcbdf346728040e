/*
 * Connects the sandbox's button and switch to their effects: Start loads the click sound and
 * subscribes to both controls, and OnDestroy unsubscribes. The controller only sets the language;
 * captions react to that change by themselves.
 */
#include "app/sandbox/SandboxController.h"

#include "app/sandbox/SandboxCharacter.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"

SandboxController::SandboxController(Engine::Button& button, Engine::Toggle& toggle,
                                     std::vector<Engine::SceneObject*> characters)
    : button_(button), toggle_(toggle) {
  for (Engine::SceneObject* character : characters) {
    characters_.emplace_back(character);
  }
}

void SandboxController::Start() {
  click_ = Engine::Audio::Clip("sound/menu_click");
  if (Engine::Button* button = button_.Get()) {
    button->OnClick.Add(this, &SandboxController::OnPlay);
  }
  if (Engine::Toggle* toggle = toggle_.Get()) {
    toggle->OnValueChanged.Add(this, &SandboxController::OnLanguage);
  }
}

void SandboxController::OnDestroy() {
  // The controls may be destroyed before the controller, so each reference is looked up again and
  // skipped when empty.
  if (Engine::Button* button = button_.Get()) {
    button->OnClick.Remove(this, &SandboxController::OnPlay);
  }
  if (Engine::Toggle* toggle = toggle_.Get()) {
    toggle->OnValueChanged.Remove(this, &SandboxController::OnLanguage);
  }
}

void SandboxController::OnPlay() {
  ++clicks_;
  if (auto* source = Object().GetComponent<Engine::AudioSource>(); source != nullptr && click_) {
    source->PlayOneShot(click_);
  }
  for (const auto& character : characters_) {
    if (Engine::SceneObject* object = character.Get()) {
      // From() makes the given scale the start of the tween: the character turns wide and flat at
      // once, then springs back to the scale it had.
      Engine::Tweens::Scale(*object, {1.35f, 0.7f, 1.0f}, 0.6f).SetEase(Engine::Ease::OutElastic).From();
      if (auto* hopper = object->GetComponent<SandboxCharacter>()) {
        hopper->Hop();
      }
    }
  }
  if (Engine::Button* button = button_.Get()) {
    Engine::Tweens::Scale(button->Object(), {0.85f, 0.85f, 1.0f}, 0.3f).SetEase(Engine::Ease::OutBack).From();
  }
}

// True means English, which must agree with the state the scene gives the switch at the start.
void SandboxController::OnLanguage(bool english) { Engine::Localization::SetLanguage(english ? "en" : "de"); }
