// Whether the player's progress reaches the disk, in the terms the player is told about it.
#pragma once

enum class eSaveTrouble {
  NONE,
  // The last save failed for want of room (the disk or the player's quota is full).
  DISK_FULL,
  // The last save was refused: the disk or the folder is read-only, or not the player's.
  READ_ONLY,
  // The last save failed for another reason.
  WRITE_FAILED,
  // There is no folder to save in: nothing of this run is saved.
  NO_FOLDER,
};

// The trouble a failed write's errno stands for.
eSaveTrouble TroubleOfWriteError(int code);
