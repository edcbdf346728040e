// Tells the player, in a notice, when progress stops reaching the disk and when it reaches
// it again: once at the first failed save (with why, when the reason is one a player can act
// on), once at the next save that succeeds, and once at start-up when there is no folder to
// save in at all. Only the log hears of every failed save.
#pragma once

#include <optional>
#include <string_view>

#include "progress/eSaveTrouble.h"

namespace SaveNotices {

// The text key of the notice for a change of trouble; nothing when there is nothing to say.
std::optional<std::string_view> NoticeKey(eSaveTrouble before, eSaveTrouble now);

// Listens to the save service from now on, including its first load.
void Install();

}  // namespace SaveNotices
