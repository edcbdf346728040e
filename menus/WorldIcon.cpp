#include "menus/WorldIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeLayout.h"
#include "engine/ui/RectTransform.h"

void WorldIcon::Awake() {
  _rect = Object().GetComponent<Engine::RectTransform>();
  _image = Object().GetComponent<Engine::Image>();
  _button = Object().GetComponent<Engine::Button>();
  _layout = Object().GetComponent<Engine::ShapeLayout>();
  if (Engine::RectTransform* rect = _rect.Get()) {
    _savePosition = rect->AnchoredPosition();
  }
}

Engine::Vec2 WorldIcon::SavedPosition() const {
  const Engine::ShapeLayout* layout = _layout.Get();
  return layout != nullptr ? layout->HomePosition() : _savePosition;
}
