/*
 * Paints the canvases in draw order, each with its graphics first and then the focus ring. It uses
 * the same canvas walk as the pointer search, so what is painted last is also what a press finds
 * first.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiTree.h"

namespace Engine {

void DrawCanvases(Painter& painter) {
  const ScreenSize screen = Runtime::Current().GetScreenSize();
  const UiCanvasView view{painter, Canvas::ScaleFor(screen), static_cast<float>(painter.OutputSize().height)};
  for (const Canvas* canvas : Canvas::InDrawOrder()) {
    WalkCanvas(*canvas, [&](SceneObject& object, const UiPlace& place) {
      for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->IsActiveAndEnabled() && place.alpha > 0.0f) {
          // Set for each graphic, with nullopt where there is no mask, so one graphic's clip does
          // not carry over to the next.
          painter.SetClip(place.clip ? std::optional<PixelBox>(view.ToTargetBox(*place.clip)) : std::nullopt);
          graphic->Draw(view, place);
        }
      }
      return true;
    });
    // Clears the last graphic's clip, which would otherwise cut the focus ring and reach into the
    // next canvas.
    painter.SetClip(std::nullopt);
    // The focus ring over its control's canvas, under any canvas drawn above it.
    if (const auto* dispatcher = Runtime::Current().TryService<PointerDispatcher>()) {
      dispatcher->Navigator().DrawRing(*canvas, view);
    }
  }
}

}  // namespace Engine
