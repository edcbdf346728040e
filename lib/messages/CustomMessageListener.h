// A sample listener: logs every CustomMessage it gets and handles it.
#pragma once

#include "engine/core/Component.h"
#include "lib/messages/BaseMessage.h"

namespace Lib::Messages {

class CustomMessageListener : public Engine::Component {
 public:
  bool HandleCustomMessage(const BaseMessage& message);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Lib::Messages
