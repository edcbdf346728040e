// Whether the player's progress reaches the disk, in the terms the player is told about it.
#pragma once

enum class SaveTrouble {
  None,
  // The last save failed for want of room (the disk or the player's quota is full).
  DiskFull,
  // The last save was refused: the disk or the folder is read-only, or not the player's.
  ReadOnly,
  // The last save failed for another reason.
  WriteFailed,
  // There is no folder to save in: nothing of this run is saved.
  NoFolder,
};

// The trouble a failed write's errno stands for.
SaveTrouble TroubleOfWriteError(int code);
