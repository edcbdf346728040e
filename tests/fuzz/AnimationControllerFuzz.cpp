// libFuzzer target for the animation controllers: any JSON must parse into a controller
// (bad states, tracks, keys and events logged and skipped), and every state it keeps must
// play on an animated object with sprite, image and label parts from its start to past its
// end, with its events raised on the way.
#include <cstdint>
#include <memory>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/fuzz/FuzzJson.h"

namespace {

using Engine::SceneObject;

// Receives the events, as the game's components do.
class EventSink : public Engine::Component {
 protected:
  void OnAnimationEvent(std::string_view) override {}
};

SceneObject& AnimatedObject() {
  SceneObject& root = SceneObject::Create("Fruit");
  root.AddComponent<Engine::SpriteRenderer>();
  root.AddComponent<EventSink>();
  SceneObject& body = SceneObject::Create("Body", &root);
  body.AddComponent<Engine::SpriteRenderer>();
  SceneObject::Create("Eyes", &body).AddComponent<Engine::SpriteRenderer>();
  SceneObject& panel = SceneObject::Create("Panel", &root);
  panel.AddComponent<Engine::RectTransform>();
  panel.AddComponent<Engine::Image>();
  SceneObject& text = SceneObject::Create("Text", &panel);
  text.AddComponent<Engine::RectTransform>();
  text.AddComponent<Engine::Label>();
  SceneObject::Create("Hat", &root);
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzJson::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = FuzzJson::Parse(data, size);
  if (!json) {
    return 0;
  }
  auto controller =
      std::make_shared<const Engine::AnimationController>(Engine::AnimationController::Parse(*json, "fuzz"));
  Engine::Runtime runtime;
  SceneObject& root = AnimatedObject();
  auto& animator = root.AddComponent<Engine::Animator>();
  animator.SetController(controller);
  runtime.Step(1.0f / 60.0f);
  for (const std::string& name : controller->StateNames()) {
    const Engine::AnimationState* state = controller->Find(name);
    animator.Play(name);
    animator.Evaluate();
    animator.Evaluate(state->length * 0.5f);
    animator.Evaluate(state->length);
    animator.Evaluate(state->length * 2.0f + 1.0f);
    runtime.Step(1.0f / 60.0f);
  }
  return 0;
}
