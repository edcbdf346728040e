// The level the game scene opens on, chosen before it is built (the --level option).
#pragma once

// Makes level the one to load; false, with the level data's reason logged, when that data
// refuses it or does not hold it, and then the level to load is left as it was.
bool ChooseStartLevel(int level);
