// The level of the --code option: read and proven before any scene is built, so that a code
// that cannot be played ends the start with its reason rather than opening a board that
// cannot be won.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/codes/LevelCode.h"

struct CodeLevel {
  std::optional<DecodedLevel> level;  // proven: "moves" and "solution" from the solver
  // Why there is no level: the player's text in the current language, then the reason.
  std::string message;
};

CodeLevel OpenCodeLevel(std::string_view code);
// Makes the code's level the one the game scene opens on, once it is proven; else the message.
std::string ChooseCodeLevel(const std::string& code);
