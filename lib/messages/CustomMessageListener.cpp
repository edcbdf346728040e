#include "lib/messages/CustomMessageListener.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "lib/messages/CustomMessage.h"
#include "lib/messages/MessagingSystem.h"

namespace Lib::Messages {
namespace {

std::string PlainNumber(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void CustomMessageListener::Start() {
  MessagingSystem::Instance().AttachListener<CustomMessage>({this, &CustomMessageListener::HandleCustomMessage});
}

void CustomMessageListener::OnDestroy() {
  // Tearing the scene down must not make a fresh messaging system.
  if (MessagingSystem::IsAlive()) {
    MessagingSystem::Instance().DetachListener<CustomMessage>({this, &CustomMessageListener::HandleCustomMessage});
  }
}

bool CustomMessageListener::HandleCustomMessage(const BaseMessage& message) {
  const auto& custom = static_cast<const CustomMessage&>(message);
  Engine::Log::Info("Got the message! " + std::to_string(custom.IntValue) + ", " + PlainNumber(custom.FloatValue) +
                    " at time " + PlainNumber(static_cast<float>(Engine::Time::GameTime())));
  return true;
}

}  // namespace Lib::Messages
