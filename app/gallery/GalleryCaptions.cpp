/*
 * Puts text on a page through one canvas child, found again by its name "Captions", and keeps a
 * StateCaption's label in step with its cycler.
 */
#include "app/gallery/GalleryCaptions.h"

#include "app/gallery/StateCycler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

}  // namespace

Engine::SceneObject& PageCanvas(Engine::SceneObject& page) {
  if (Engine::SceneObject* canvas = page.FindChild("Captions")) {
    return *canvas;
  }
  Engine::SceneObject& canvas = Engine::SceneObject::Create("Captions", &page);
  canvas.AddComponent<Engine::Canvas>();
  return canvas;
}

Engine::Label& Caption(Engine::SceneObject& page, const std::string& text, Engine::Vec2 position, float fontSize,
                       float width) {
  Engine::SceneObject& object = Engine::SceneObject::Create(text, &PageCanvas(page));
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetSizeDelta({width, fontSize * 1.6f});
  // Scene units become reference pixels: a y of 3.72 is placed at 372.
  rect.SetAnchoredPosition(position * REFERENCE_PIXELS_PER_UNIT);
  auto& label = object.AddComponent<Engine::Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(CAPTION_INK);
  label.SetWrap(false);
  return label;
}

void StateCaption::Setup(const StateCycler& cycler, Engine::Label& label) {
  // Only the addresses are kept, so both must outlive this component's updates.
  cycler_ = &cycler;
  label_ = &label;
}

void StateCaption::Update() {
  // The text is set only when the state has changed; updates before Setup do nothing.
  if (cycler_ != nullptr && label_ != nullptr && label_->Text() != cycler_->CurrentState()) {
    label_->SetText(cycler_->CurrentState());
  }
}
