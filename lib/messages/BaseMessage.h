// A message of the messaging system. Subclasses add their payload; a message is known by
// the short name of its own class ("CustomMessage"), which is what handlers attach to.
#pragma once

#include <string>

namespace Lib::Messages {

class BaseMessage {
 public:
  // A delay above 0 holds the message back until game time passes now + delay.
  explicit BaseMessage(float delayInSec = 0.0f);
  virtual ~BaseMessage() = default;
  BaseMessage(const BaseMessage&) = default;
  BaseMessage& operator=(const BaseMessage&) = default;

  const std::string& Name() const;
  // Game time in seconds before which the message is not delivered; 0: at once.
  double FireAt() const { return _fireAt; }

 private:
  double _fireAt = 0.0;
  // Worked out on first use: a constructor only sees its own class, not the message's.
  mutable std::string _name;
};

}  // namespace Lib::Messages
