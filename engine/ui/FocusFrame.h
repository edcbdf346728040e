// The picture of the keyboard and gamepad focus: a rounded golden ring a little outside the
// focused control, with a soft dark edge so it reads on light and dark art alike. Made once
// in memory and stretched in nine parts, so its corners keep their shape at any size.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace Engine::FocusFrame {

// Reference pixels between the control's edge and the ring.
inline constexpr float PADDING = 6.0f;
// Reference pixels the ring and its dark edge reach beyond PADDING.
inline constexpr float RING_WIDTH = 4.0f;
inline constexpr Color TINT{1.0f, 0.8f, 0.2f, 1.0f};

// The rectangle (canvas space) the ring is drawn around.
void Draw(const UiCanvasView& view, const UiRect& around, float opacity);

}  // namespace Engine::FocusFrame
