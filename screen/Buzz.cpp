#include "screen/Buzz.h"

#include "engine/page/Page.h"
#include "progress/Settings.h"

namespace Buzz {

void Now(int milliseconds) {
  if (!Settings::Instance().ReducedMotion()) {
    Engine::Page::Current().Vibrate(milliseconds);
  }
}

}  // namespace Buzz
