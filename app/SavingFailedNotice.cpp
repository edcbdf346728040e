// The page reports a failed write of the player's files (no IndexedDB, a full quota:
// web/storage.js). The game plays on; the player is told once, as every later save fails
// the same way.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include "menus/SayToPlayer.h"

extern "C" EMSCRIPTEN_KEEPALIVE void pairadise_saving_failed() {
  static bool told = false;
  if (!told) {
    told = true;
    SayToPlayer("notice.cannot_save");
  }
}

#endif
