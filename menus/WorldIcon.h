// One world's icon on the level selection. It remembers where the layout put it, so the
// selection can wobble it about that place and bring it back to rest there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class ShapeLayout;
class RectTransform;
}  // namespace Engine

class WorldIcon : public Engine::Component {
 public:
  // Where the layout of the screen's shape puts it.
  Engine::Vec2 SavedPosition() const;
  Engine::Image* Image() const { return _image.Get(); }
  Engine::RectTransform* Rect() const { return _rect.Get(); }
  Engine::Button* GetButton() const { return _button.Get(); }

 protected:
  void Awake() override;

 private:
  Engine::Vec2 _savePosition;
  Engine::Ref<Engine::Image> _image;
  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<Engine::Button> _button;
  Engine::Ref<Engine::ShapeLayout> _layout;
};
