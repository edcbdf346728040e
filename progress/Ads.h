// The advertising service's stand-in. This build carries no advertising, so no advert is
// ever due; the service's one real task is the start of the game: it lives in the start-up
// scene and loads the main menu before its first frame. It sits below the screens so the
// game screen may ask it whether an advert is due.
#pragma once

#include <functional>

#include "lib/Singleton.h"

class Ads : public Lib::Singleton::Singleton<Ads> {
 public:
  static constexpr const char* MENU_SCENE = "Menu";
  // Seconds from the start until the first advert would be due.
  static constexpr float AD_TIME_IN_SECONDS = 240.0f;

  Ads() { Persistent = true; }

  // Whether an advert is due, asked of the service only when one lives: asking through
  // Instance() would create it, and a new one loads the main menu, which would drop a
  // level started directly from the command line.
  static bool AdvertDue() { return IsAlive() && Instance().TimeForAd(); }

  bool TimeForAd() const { return false; }
  // No advert to show: the caller goes on at once.
  void Show(const std::function<void()>& callback) const;
  double AdDueAt() const { return _timeForAd; }

 protected:
  void Start() override;

 private:
  double _timeForAd = 0.0;  // engine time at which an advert would be due
};
