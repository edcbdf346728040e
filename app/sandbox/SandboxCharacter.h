// A sandbox character: it idles, and hops when asked, back to idling when the hop's
// animation event says it landed.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class SandboxCharacter : public Engine::Component {
 public:
  void Hop();
  int Hops() const { return hops_; }

 protected:
  void OnAnimationEvent(std::string_view method) override;

 private:
  int hops_ = 0;
};
