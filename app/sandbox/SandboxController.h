// The sandbox's behaviour: the button clicks, squashes the characters and makes them hop; the switch
// changes the language between English and German.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class SandboxController : public Engine::Component {
 public:
  SandboxController(Engine::Button& button, Engine::Toggle& toggle, std::vector<Engine::SceneObject*> characters);

  int Clicks() const { return clicks_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPlay();
  void OnLanguage(bool english);

  Engine::Ref<Engine::Button> button_;
  Engine::Ref<Engine::Toggle> toggle_;
  std::vector<Engine::Ref<Engine::SceneObject>> characters_;
  std::shared_ptr<const Engine::AudioClip> click_;
  int clicks_ = 0;
};
