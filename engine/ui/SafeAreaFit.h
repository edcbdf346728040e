// Keeps a full-screen user-interface object inside the screen's safe area (SafeArea.h):
// its rectangle stretches over its canvas less the insets, so whatever is anchored to its
// edges stays clear of a notch or a home bar. Put it on a panel that is a direct child of
// its canvas; pictures meant to fill the whole screen stay outside such a panel.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class SafeAreaFit : public Component {
 protected:
  void OnEnable() override;
  void Update() override;
  Activity UpdateActivity() const override;

 private:
  void Fit();
};

}  // namespace Engine
