/*
 * Polls the keyboard each frame and feeds the messaging queue with two messages, whose third
 * argument is the delay in seconds.
 */
#include "lib/messages/CustomMessageSender.h"

#include <memory>

#include "engine/core/Input.h"
#include "lib/messages/CustomMessage.h"
#include "lib/messages/MessagingSystem.h"

namespace Lib::Messages {

void CustomMessageSender::Update() {
  if (!Engine::Input::KeyDown(Engine::Key::Space)) {
    return;
  }
  MessagingSystem& messaging = MessagingSystem::Instance();
  // QueueMessage drops the message if no CustomMessage handler was ever attached.
  messaging.QueueMessage(std::make_unique<CustomMessage>(10, 3.14f, 0.0f));
  messaging.QueueMessage(std::make_unique<CustomMessage>(1, 2.0f, 3.0f));
}

}  // namespace Lib::Messages
