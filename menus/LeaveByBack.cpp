#include "menus/LeaveByBack.h"

#include "engine/core/Runtime.h"
#include "engine/page/Page.h"
#include "engine/text/Localization.h"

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
  _firstPressAt = now;
  page.ShowNotice(Engine::Localization::Text(NOTICE_KEY));
}
