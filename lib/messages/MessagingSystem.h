// Publish and subscribe: components attach handlers for a message class; anyone delivers a
// message at once (TriggerMessage) or queues it, optionally delayed, for a later frame.
// The queue is worked through once per frame within a budget: each delivery counts one
// frame time against maxQueueProcessingTime, so at 60 frames per second eleven messages go
// out per frame. A service of the scene: it and its queue end with the scene.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "lib/Singleton.h"
#include "lib/messages/BaseMessage.h"
#include "lib/messages/MessageHandlerDelegate.h"

namespace Lib::Messages {

class MessagingSystem : public Lib::Singleton::Singleton<MessagingSystem> {
 public:
  // False, with an error line, when type is null; false when the handler is attached already.
  bool AttachListener(const std::type_info* type, MessageHandlerDelegate handler);
  bool DetachListener(const std::type_info* type, const MessageHandlerDelegate& handler);
  template <class Message>
  bool AttachListener(MessageHandlerDelegate handler) {
    return AttachListener(&typeid(Message), std::move(handler));
  }
  template <class Message>
  bool DetachListener(const MessageHandlerDelegate& handler) {
    return DetachListener(&typeid(Message), handler);
  }

  // Keeps the message for a later frame when its class ever had a handler; else drops it.
  bool QueueMessage(std::unique_ptr<BaseMessage> message);
  // Delivers at once; false, with a warning, when its class never had a handler.
  bool TriggerMessage(const BaseMessage& message);

  std::size_t QueuedCount() const { return _messageQueue.size(); }

  float maxQueueProcessingTime = 0.16667f;

 protected:
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  std::map<std::string, std::vector<MessageHandlerDelegate>, std::less<>> _listenerDict;
  std::deque<std::unique_ptr<BaseMessage>> _messageQueue;
};

}  // namespace Lib::Messages
