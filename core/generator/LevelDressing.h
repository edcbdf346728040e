// The pictures around a board that the rules never read: the mud and arrow floor pictures
// and the wall markers the board's codes call for, and the scenery laid around the board
// from one of its world's presets. The shipped levels were dressed by the same rules, so a
// generated level looks like one of them.
#pragma once

#include <string_view>

#include "core/LevelRecord.h"

namespace LevelDressing {

// How many scenery presets the world has (0 for a world out of range).
int PresetCount(int world);
// The index of the preset called name in the world, or -1.
int PresetIndex(int world, std::string_view name);

// Fills the level's "bottomitems" and "freeitems" from its board and the world's preset,
// mirrored left to right when asked. Scenery that would leave the screen, cover the board or
// overlap other scenery is left out. A world or preset out of range lays no scenery.
void Dress(LevelRecord& level, int world, int preset, bool mirrored);

}  // namespace LevelDressing
