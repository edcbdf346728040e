// Something the update scheduler drives once per pass with the time step in seconds.
#pragma once

namespace Lib::GameLogic {

class IUpdateableObject {
 public:
  virtual ~IUpdateableObject() = default;
  virtual void OnUpdate(float dt) = 0;
};

}  // namespace Lib::GameLogic
