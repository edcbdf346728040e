// A text that names the input the player last used: for a key with variants, the
// "<key>.keyboard" or "<key>.gamepad" text after a key or a gamepad button, else the key's
// own text, which speaks of the pointer ("Swipe", "Tap"). A key without a variant reads the
// same for every input.
#pragma once

#include <string>
#include <string_view>

namespace Lib::UI {

std::string InputText(std::string_view key);

}  // namespace Lib::UI
