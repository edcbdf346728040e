// The page fetches some of the content after the game has started (web/page.js): it reports
// each part that has come in, and music that was waiting for it starts.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include "engine/audio/Audio.h"

extern "C" EMSCRIPTEN_KEEPALIVE void pairadise_content_arrived() { Engine::Audio::ContentArrived(); }

#endif
