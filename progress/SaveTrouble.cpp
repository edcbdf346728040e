/*
 * Folds errno codes into three troubles; an unlisted code, even 0, gives WriteFailed, never None.
 */
#include "progress/SaveTrouble.h"

#include <cerrno>

SaveTrouble TroubleOfWriteError(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT: return SaveTrouble::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return SaveTrouble::ReadOnly;
    default: return SaveTrouble::WriteFailed;
  }
}
