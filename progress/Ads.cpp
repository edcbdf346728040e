/*
 * Calls back at once, and on Start loads the menu.
 */
#include "progress/Ads.h"

#include "engine/core/Time.h"

void Ads::Show(const std::function<void()>& callback) const {
  // Calling an empty std::function would throw.
  if (callback) {
    callback();
  }
}

void Ads::Start() {
  _timeForAd = Engine::Time::GameTime() + AD_TIME_IN_SECONDS;
  Engine::Scenes::Load(MENU_SCENE);
}
