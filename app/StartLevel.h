// The level the game scene opens on, chosen before it is built (--level, --daily, --endless).
#pragma once

#include <string>

// Makes level the one to load; false, with the level data's reason logged, when that data
// refuses it or does not hold it, and then the level to load is left as it was.
bool ChooseStartLevel(int level);

// Makes the puzzle of day ("YYYY-MM-DD", today's when empty) the one to load. The reason it
// cannot be played (a day not yet come by the player's clock), or empty.
std::string ChooseDaily(const std::string& day);
// Makes number of the endless road the one to load. The reason it cannot be played (the
// road is not open that far), or empty.
std::string ChooseEndless(int number);
