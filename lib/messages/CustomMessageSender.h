// A sample sender: each press of Space queues one message at once and one 3 s later.
#pragma once

#include "engine/core/Component.h"

namespace Lib::Messages {

class CustomMessageSender : public Engine::Component {
 protected:
  void Update() override;
};

}  // namespace Lib::Messages
