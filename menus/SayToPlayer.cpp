/*
 * Looks the key up once, so the notice and the page's announcement carry the same words.
 */
#include "menus/SayToPlayer.h"

#include <string>

#include "engine/page/Page.h"
#include "engine/text/Localization.h"
#include "progress/Notice.h"

void SayToPlayer(std::string_view textKey) {
  const std::string text = Engine::Localization::Text(textKey);
  Notice::Instance().Show(text);
  Engine::Page::Current().Announce(text);
}
