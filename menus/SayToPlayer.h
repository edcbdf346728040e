// A short word to the player (content/text key): on the game's own notice, over every
// screen (progress/Notice.h), and to the page the game may live in, which reads it out to a
// screen reader.
#pragma once

#include <string_view>

void SayToPlayer(std::string_view textKey);
