// The sample message of the messaging system's test components.
#pragma once

#include "lib/messages/BaseMessage.h"

namespace Lib::Messages {

class CustomMessage : public BaseMessage {
 public:
  CustomMessage(int intValue, float floatValue, float delayInSec = 0.0f)
      : BaseMessage(delayInSec), IntValue(intValue), FloatValue(floatValue) {}

  int IntValue;
  float FloatValue;
};

}  // namespace Lib::Messages
