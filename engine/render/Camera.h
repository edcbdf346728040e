// The orthographic camera: it sees 2 x half-height units vertically and aspect times that
// horizontally, centred on its object. At the reference screen of 1280 x 800 pixels the
// default half-height of 4 gives 100 pixels per unit. The first enabled camera is Main().
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace Engine {

class Camera : public Component {
 public:
  static constexpr float DEFAULT_HALF_HEIGHT = 4.0f;

  // The camera drawing the scene, or null when there is none.
  static Camera* Main();

  float OrthographicSize() const { return halfHeight_; }
  // Values of 0 or below are refused: nothing could be seen.
  void SetOrthographicSize(float halfHeight);
  // Width over height of the screen it draws to.
  float Aspect() const;
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }

  // Screen pixels per scene unit on the current screen.
  float PixelsPerUnit() const;
  // Screen pixels have their origin at the bottom left of the screen, as Input reports them.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 pixels) const;

  // Members: "halfHeight", "background".
  void Configure(const nlohmann::json& json);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float halfHeight_ = DEFAULT_HALF_HEIGHT;
  Color background_ = Color::Black();
};

}  // namespace Engine
