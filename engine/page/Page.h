// The page the game may live in. In a browser, quitting would leave a dead canvas behind and
// the player reaches the world outside through the page; on the desktop the game is its own
// window and these are quiet. Tests put a recording page in place with Use.
#pragma once

#include <memory>
#include <string>

namespace Engine::Page {

class Host {
 public:
  virtual ~Host() = default;
  // True when the game runs inside a web page, which outlives the game's loop.
  virtual bool InBrowser() const { return false; }
  // Leaves the page the way the browser's back does.
  virtual void Leave() {}
  // Reads a short message the game shows to a screen reader.
  virtual void Announce(const std::string& text) { (void)text; }
  // A short buzz of the phone, where it has one.
  virtual void Vibrate(int milliseconds) { (void)milliseconds; }
  // Keeps the screen on while true.
  virtual void KeepScreenOn(bool on) { (void)on; }
};

// The page of this run: the browser's in a web build, a quiet one elsewhere.
Host& Current();
// Replaces the page of this run; nullptr puts the run's own back.
void Use(std::unique_ptr<Host> host);

}  // namespace Engine::Page
