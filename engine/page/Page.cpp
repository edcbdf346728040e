/*
 * Keeps the run's single Host in a function static, made on first use by the platform's
 * MakeRunHost.
 */
#include "engine/page/Page.h"

#include <utility>

namespace Engine::Page {

std::unique_ptr<Host> MakeRunHost();

namespace {

std::unique_ptr<Host>& Installed() {
  static std::unique_ptr<Host> host = MakeRunHost();
  return host;
}

}  // namespace

Host& Current() { return *Installed(); }

// The former host is destroyed here, so a reference from Current() must not be kept across this
// call.
void Use(std::unique_ptr<Host> host) { Installed() = host ? std::move(host) : MakeRunHost(); }

#if !defined(__EMSCRIPTEN__)
std::unique_ptr<Host> MakeRunHost() { return std::make_unique<Host>(); }
#endif

}  // namespace Engine::Page
