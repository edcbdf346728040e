#include "lib/gamelogic/UpdateableMonoBehaviour.h"

#include "lib/gamelogic/GameLogic.h"

namespace Lib::GameLogic {

void UpdateableMonoBehaviour::Start() {
  GameLogic::Instance().RegisterUpdateableObject(*this);
  Initialize();
}

void UpdateableMonoBehaviour::OnDestroy() {
  // Tearing the scene down must not make a fresh scheduler.
  if (GameLogic::IsAlive()) {
    GameLogic::Instance().DeregisterUpdateableObject(*this);
  }
}

}  // namespace Lib::GameLogic
