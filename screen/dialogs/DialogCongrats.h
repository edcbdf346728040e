// The congratulation after the last level: closes once, on the first press or Escape after
// its pop-in.
#pragma once

#include "engine/core/Event.h"
#include "screen/dialogs/Dialog.h"

class DialogCongrats : public ClosableDialog {
 public:
  Engine::Event<> OnCloseCongrats;

 protected:
  void RaiseClose() override { OnCloseCongrats.Invoke(); }
};
