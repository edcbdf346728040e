// A message handler: returns true when it handled the message, so that no later handler is
// called. Two handlers are equal when they are bound to the same object and operation.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "lib/messages/BaseMessage.h"

namespace Lib::Messages {

class MessageHandlerDelegate {
 public:
  using Function = std::function<bool(const BaseMessage&)>;

  MessageHandlerDelegate(Engine::HandlerKey key, Function function)
      : _key(key), _function(std::move(function)) {}

  template <class Owner>
  MessageHandlerDelegate(Owner* owner, bool (Owner::*method)(const BaseMessage&))
      : _key(owner, method), _function([owner, method](const BaseMessage& message) { return (owner->*method)(message); }) {}

  bool operator()(const BaseMessage& message) const { return _function(message); }
  friend bool operator==(const MessageHandlerDelegate& a, const MessageHandlerDelegate& b) { return a._key == b._key; }

 private:
  Engine::HandlerKey _key;
  Function _function;
};

}  // namespace Lib::Messages
