// The update scheduler: drives its registered objects from one pass per frame, or, with a
// custom update frequency, from at most one fixed step per frame (the step in seconds; a
// surplus carries over to the next frames). A service of the scene, made on first use.
#pragma once

#include <vector>

#include "lib/Singleton.h"
#include "lib/gamelogic/IUpdateableObject.h"

namespace Lib::GameLogic {

class GameLogic : public Lib::Singleton::Singleton<GameLogic> {
 public:
  bool UseCustomUpdateFrequency() const { return _useCustomUpdateFrequency; }
  void UseCustomUpdateFrequency(bool use) { _useCustomUpdateFrequency = use; }
  // Despite the name, a period in seconds.
  float CustomUpdateFrequency() const { return _customUpdateFrequency; }
  // Keeps the time gathered so far, reduced to less than one new step.
  void CustomUpdateFrequency(float step);

  void RegisterUpdateableObject(IUpdateableObject& obj);
  void DeregisterUpdateableObject(IUpdateableObject& obj);

 protected:
  void Update() override;

 private:
  bool _useCustomUpdateFrequency = false;
  float _customUpdateFrequency = 1.0f;
  float _timer = 0.0f;
  std::vector<IUpdateableObject*> _updateableObjects;
};

}  // namespace Lib::GameLogic
