/*
 * Sorts the errno SaveGame::Save captures after a failed write; unlisted codes such as EIO become
 * WRITE_FAILED.
 */
#include "progress/eSaveTrouble.h"

#include <cerrno>

eSaveTrouble TroubleOfWriteError(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT: return eSaveTrouble::DISK_FULL;
    case EROFS:
    case EACCES:
    case EPERM: return eSaveTrouble::READ_ONLY;
    default: return eSaveTrouble::WRITE_FAILED;
  }
}
