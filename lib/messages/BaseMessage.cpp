/*
 * Turns a delay into an absolute game time when the message is built, so waiting in a queue needs
 * no countdown, and caches the class name on first request.
 */
#include "lib/messages/BaseMessage.h"

#include <typeinfo>

#include "engine/core/Time.h"
#include "lib/TypeName.h"

namespace Lib::Messages {

BaseMessage::BaseMessage(float delayInSec)
    : _fireAt(delayInSec > 0.0f ? Engine::Time::GameTime() + static_cast<double>(delayInSec) : 0.0) {}

const std::string& BaseMessage::Name() const {
  if (_name.empty()) {
    _name = ShortTypeName(typeid(*this));
  }
  return _name;
}

}  // namespace Lib::Messages
