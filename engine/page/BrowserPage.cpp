// The browser's side of the page (web/page.js keeps Module.page), reached from the game.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include "engine/page/Page.h"

namespace Engine::Page {
namespace {

// Each call is passed on to Module.page and silently dropped while that object is absent, so the
// game can call at any time.
class BrowserHost final : public Host {
 public:
  bool InBrowser() const override { return true; }
  void Leave() override {
    EM_ASM({
      if (Module.page) {
        Module.page.leave();
      }
    });
  }
  void Announce(const std::string& text) override {
    EM_ASM(
        {
          if (Module.page) {
            // $0 is an address in the program's memory, so the text has to be decoded into a
            // JavaScript string before the page can use it.
            Module.page.announce(UTF8ToString($0));
          }
        },
        text.c_str());
  }
  void Vibrate(int milliseconds) override {
    EM_ASM(
        {
          if (Module.page) {
            Module.page.vibrate($0);
          }
        },
        milliseconds);
  }
  void KeepScreenOn(bool on) override {
    EM_ASM(
        {
          if (Module.page) {
            // The flag arrives as a number; !! makes it a real boolean.
            Module.page.keepScreenOn(!!$0);
          }
        },
        on);
  }
};

}  // namespace

std::unique_ptr<Host> MakeRunHost() { return std::make_unique<BrowserHost>(); }

}  // namespace Engine::Page

#endif
