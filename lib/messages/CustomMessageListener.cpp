/*
 * Attaches one handler at start and detaches it on destruction; each delivery writes the payload
 * and the game time to the log.
 */
#include "lib/messages/CustomMessageListener.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "lib/PlainNumber.h"
#include "lib/messages/CustomMessage.h"
#include "lib/messages/MessagingSystem.h"

namespace Lib::Messages {

void CustomMessageListener::Start() {
  MessagingSystem::Instance().AttachListener<CustomMessage>({this, &CustomMessageListener::HandleCustomMessage});
}

void CustomMessageListener::OnDestroy() {
  // Tearing the scene down must not make a fresh messaging system.
  if (MessagingSystem::IsAlive()) {
    // Delegates compare by object and method, so this freshly built one matches the one attached
    // in Start.
    MessagingSystem::Instance().DetachListener<CustomMessage>({this, &CustomMessageListener::HandleCustomMessage});
  }
}

bool CustomMessageListener::HandleCustomMessage(const BaseMessage& message) {
  // The cast is unchecked; it relies on this handler being attached under CustomMessage only.
  const auto& custom = static_cast<const CustomMessage&>(message);
  Engine::Log::Info("Got the message! " + std::to_string(custom.IntValue) + ", " + PlainNumber(custom.FloatValue) +
                    " at time " + PlainNumber(static_cast<float>(Engine::Time::GameTime())));
  // True ends the delivery, so handlers attached later do not get this message.
  return true;
}

}  // namespace Lib::Messages
