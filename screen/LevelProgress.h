// What a won level leaves in the save record: its best stars and the next level unlocked.
// Stars are only ever raised and a level is only unlocked from locked, so replaying a won
// level never loses progress. Levels are known by their index 0..62.
#pragma once

namespace LevelProgress {

// Keeps stars as the level's best when they beat the stored ones. Returns whether this is
// the level's first win: the next level is still locked (never for the last level).
bool SaveStars(int levelIndex, int stars);

// The level after levelIndex, or -1 after the last one.
int GetNextLevel(int levelIndex);

// Unlocks a locked level; a level already unlocked or won keeps its stars, and a negative
// index does nothing.
void UnlockNextLevel(int level);

}  // namespace LevelProgress
