/*
 * Passes a buzz on to the page unless reduced motion is on.
 */
#include "screen/Buzz.h"

#include "engine/page/Page.h"
#include "progress/Settings.h"

void Buzz::Now(int milliseconds) {
  if (!Settings::Instance().ReducedMotion()) {
    Engine::Page::Current().Vibrate(milliseconds);
  }
}
