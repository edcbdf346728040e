/*
 * Passes a time step to a list of registered objects: either the frame's own time or a fixed step
 * once _timer has gathered enough. The list holds raw pointers and owns nothing, so an object must
 * deregister before it is destroyed.
 */
#include "lib/gamelogic/GameLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Lib::GameLogic {

void GameLogic::CustomUpdateFrequency(float step) {
  _customUpdateFrequency = step;
  // A remainder by 0 is not a number, and the timer would never recover from it.
  _timer = step > 0.0f ? std::fmod(_timer, step) : 0.0f;
}

void GameLogic::RegisterUpdateableObject(IUpdateableObject& obj) {
  if (std::find(_updateableObjects.begin(), _updateableObjects.end(), &obj) == _updateableObjects.end()) {
    _updateableObjects.push_back(&obj);
  }
}

void GameLogic::DeregisterUpdateableObject(IUpdateableObject& obj) { std::erase(_updateableObjects, &obj); }

void GameLogic::Update() {
  float dt = Engine::Time::DeltaTime();
  if (_useCustomUpdateFrequency) {
    _timer += dt;
    if (_timer < _customUpdateFrequency) {
      return;
    }
    // With a step of 0.5 and 0.7 gathered, 0.2 stays for the next frame.
    _timer -= _customUpdateFrequency;
    dt = _customUpdateFrequency;
  }
  // An index, unlike an iterator, stays usable when OnUpdate registers another object and the
  // vector grows.
  for (std::size_t i = 0; i < _updateableObjects.size(); ++i) {
    _updateableObjects[i]->OnUpdate(dt);
  }
}

}  // namespace Lib::GameLogic
