// A window of the user interface onto sprites: it draws the sprite renderers of its subtree
// (an animated scene in scene units, like the tutorial's pages) inside its own rectangle,
// at its place in the interface's draw order, so a dialog can show them over the dimmed
// screen. One scene unit is UNIT_PIXELS reference pixels, the scale the camera shows the
// board at. The renderers it adopts are taken out of the world's drawing (switched off);
// an animator still poses them, and the stage draws those active in the hierarchy, by
// sorting order, then hierarchy order. The stage's opacity and the dialog's scale apply.
#pragma once

#include "engine/ui/Graphic.h"

namespace Lib::UI {

class SpriteStage : public Engine::Graphic {
 public:
  static constexpr float UNIT_PIXELS = 100.0f;

  SpriteStage() : Engine::Graphic(false) {}

  // Takes every sprite renderer below the stage out of the world's drawing; call after
  // placing new sprites under it.
  void Adopt();

  void Draw(const Engine::UiCanvasView& view, const Engine::UiPlace& place) override;
};

}  // namespace Lib::UI
