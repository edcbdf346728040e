/*
 * Turns back presses into quitting, leaving the page or a notice.
 */
#include "menus/LeaveByBack.h"

#include "engine/core/Runtime.h"
#include "engine/page/Page.h"
#include "menus/SayToPlayer.h"

void LeaveByBack::Press(double now) {
  Engine::Page::Host& page = Engine::Page::Current();
  if (!page.InBrowser()) {
    Engine::Application::Quit();
    return;
  }
  if (_firstPressAt && now - *_firstPressAt <= SECOND_PRESS_WINDOW) {
    _firstPressAt.reset();
    page.Leave();
    return;
  }
  // A late press starts over: at 0, 4 and 6 seconds, the third leaves.
  _firstPressAt = now;
  SayToPlayer(NOTICE_KEY);
}
