// A scene component driven by the update scheduler instead of the engine's per-frame call:
// before its first frame it registers with GameLogic (making it if needed) and runs
// Initialize; subclasses put their per-step work in OnUpdate.
#pragma once

#include "engine/core/Component.h"
#include "lib/gamelogic/IUpdateableObject.h"

namespace Lib::GameLogic {

class UpdateableMonoBehaviour : public Engine::Component, public IUpdateableObject {
 public:
  virtual void Initialize() {}
  void OnUpdate(float) override {}

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Lib::GameLogic
