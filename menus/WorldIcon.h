// One world's icon on the level selection. It remembers where the layout put it, so the
// selection can wobble it about that place and bring it back to rest there. Under it a badge
// shows the stars won in the world out of those to win, with a lock while the world is shut;
// pressed while shut, the icon shakes for a moment about its place (in game time).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Label;
class RectTransform;
class SceneObject;
class ShapeLayout;
}  // namespace Engine

class WorldIcon : public Engine::Component {
 public:
  static constexpr float SHAKE_TIME = 0.45f;     // seconds
  static constexpr float SHAKE_PIXELS = 12.0f;   // reference pixels, at the start
  static constexpr float SHAKE_RATE = 7.0f;      // to and fro, times a second

  // Where the layout of the screen's shape puts it.
  Engine::Vec2 SavedPosition() const;
  Engine::Image* Image() const { return _image.Get(); }
  Engine::RectTransform* Rect() const { return _rect.Get(); }
  Engine::Button* GetButton() const { return _button.Get(); }

  void ShowStars(int won, int total, bool open);
  Engine::Label* StarsLabel() const { return _count.Get(); }
  void Shake();
  bool Shaking() const { return _shakeTime >= 0.0f; }

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  Engine::Vec2 _savePosition;
  Engine::Ref<Engine::Image> _image;
  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<Engine::Button> _button;
  Engine::Ref<Engine::ShapeLayout> _layout;
  Engine::Ref<Engine::Label> _count;
  Engine::Ref<Engine::SceneObject> _star;
  Engine::Ref<Engine::SceneObject> _lock;
  float _shakeTime = -1.0f;  // seconds into the shake; below 0 when still
};
