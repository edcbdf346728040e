/*
 * Looks a text up by the kind of input last used, falling back from the variant's key to the plain
 * one.
 */
#include "lib/ui/InputText.h"

#include "engine/core/Input.h"
#include "engine/text/Localization.h"

namespace Lib::UI {

std::string InputText(std::string_view key) {
  const char* suffix = nullptr;
  switch (Engine::Input::LastKind()) {
    case Engine::InputKind::Keyboard: suffix = ".keyboard"; break;
    case Engine::InputKind::Gamepad: suffix = ".gamepad"; break;
    // A pointer leaves suffix null, so the plain key is read at once.
    case Engine::InputKind::Pointer: break;
  }
  if (suffix != nullptr) {
    const std::string variant = std::string(key) + suffix;
    // The table answers a key it lacks with the key itself.
    if (std::string text = Engine::Localization::Text(variant); text != variant) {
      return text;
    }
  }
  return Engine::Localization::Text(key);
}

}  // namespace Lib::UI
