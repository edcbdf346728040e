/*
 * Handlers live in one list per message class, keyed by the class's short name, which attaching
 * takes from the type and delivery from the message itself. Queued messages wait in a deque that
 * Update drains through TriggerMessage, so both ways of sending share one delivery path. Handlers
 * run in the order they were attached until one returns true.
 */
#include "lib/messages/MessagingSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "lib/TypeName.h"

namespace Lib::Messages {

bool MessagingSystem::AttachListener(const std::type_info* type, MessageHandlerDelegate handler) {
  if (type == nullptr) {
    Engine::Log::Error("MessagingSystem: AttachListener failed due to no message type specified");
    return false;
  }
  // Creates the list on first use. DetachListener leaves it in place even when empty, so
  // QueueMessage and TriggerMessage go on accepting the class.
  std::vector<MessageHandlerDelegate>& handlers = _listenerDict[ShortTypeName(*type)];
  if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) {
    return false;
  }
  handlers.push_back(std::move(handler));
  return true;
}

bool MessagingSystem::DetachListener(const std::type_info* type, const MessageHandlerDelegate& handler) {
  if (type == nullptr) {
    Engine::Log::Error("MessagingSystem: DetachListener failed due to no message type specified");
    return false;
  }
  const auto list = _listenerDict.find(ShortTypeName(*type));
  if (list == _listenerDict.end()) {
    return false;
  }
  const auto found = std::find(list->second.begin(), list->second.end(), handler);
  if (found == list->second.end()) {
    return false;
  }
  list->second.erase(found);
  return true;
}

bool MessagingSystem::QueueMessage(std::unique_ptr<BaseMessage> message) {
  if (!message || !_listenerDict.contains(message->Name())) {
    return false;
  }
  _messageQueue.push_back(std::move(message));
  return true;
}

bool MessagingSystem::TriggerMessage(const BaseMessage& message) {
  const auto list = _listenerDict.find(message.Name());
  if (list == _listenerDict.end()) {
    Engine::Log::Warning("MessagingSystem: Message \"" + message.Name() + "\" has no listeners!");
    return false;
  }
  // A handler may attach or detach others: the length is read afresh, and each handler is
  // copied out before it runs so that a growing list cannot pull it from under the call.
  for (std::size_t i = 0; i < list->second.size(); ++i) {
    const MessageHandlerDelegate handler = list->second[i];
    if (handler(message)) {
      break;
    }
  }
  // True means only that the class has a list, not that a handler took the message.
  return true;
}

void MessagingSystem::Update() {
  const double now = Engine::Time::GameTime();
  const float frameTime = Engine::Time::DeltaTime();
  std::size_t postponed = 0;
  float timeSum = 0.0f;
  // Postponed messages go to the back, and the pass ends once their count reaches the queue's
  // length. With A and C delayed and B due, A,B,C becomes C,A after B is delivered, then A,C with
  // two postponed.
  while (postponed < _messageQueue.size()) {
    // Checked before each delivery, so the one that crosses the budget still goes out; 0 or less
    // means no limit.
    if (maxQueueProcessingTime > 0.0f && timeSum > maxQueueProcessingTime) {
      break;
    }
    // Taken off the queue before delivery, so a handler may queue more messages meanwhile.
    std::unique_ptr<BaseMessage> message = std::move(_messageQueue.front());
    _messageQueue.pop_front();
    if (message->FireAt() > 0.0 && message->FireAt() >= now) {
      _messageQueue.push_back(std::move(message));
      ++postponed;
      continue;
    }
    TriggerMessage(*message);
    if (maxQueueProcessingTime > 0.0f) {
      timeSum += frameTime;
    }
  }
}

Engine::Activity MessagingSystem::UpdateActivity() const {
  return _messageQueue.empty() ? Engine::Activity::Resting() : Engine::Activity::Moving();
}

}  // namespace Lib::Messages
