// Gives a user-interface object other places for other screen shapes: one for a screen
// taller than wide (a phone held upright, laid out in the upright canvas frame) and one for
// a short wide screen (a phone held sideways), where the wide frame would show its smaller
// texts and controls under a finger's and an eye's size. A place may set the anchors,
// pivot, position, size, a layout scale, on an image its sprite (a picture drawn for that
// shape) and on a label its font size and wrapping; what it leaves out stays as the object
// was built, which is its place on a wide screen. The object takes the place of the
// screen's shape when it is enabled and again whenever the shape changes, so a resized
// window switches at once. In a template, beside the RectTransform:
//   {"type": "ShapeLayout", "upright": {"position": [0, 120], "scale": 0.8}, "short": {"fontSize": 30}}
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class ScreenShape { Wide, Upright, Short };

class ShapeLayout : public Component {
 public:
  // A wide screen is short when it shows the wide frame at less than this many window
  // pixels (CSS pixels in a browser) per reference pixel: its 24-pixel texts would be
  // under 14 window pixels tall.
  static constexpr float SHORT_SCALE = 0.6f;

  struct Place {
    std::optional<Vec2> anchorMin;
    std::optional<Vec2> anchorMax;
    std::optional<Vec2> pivot;
    std::optional<Vec2> position;
    std::optional<Vec2> size;
    std::optional<float> scale;
    std::optional<float> fontSize;
    std::optional<bool> wrap;
    std::optional<std::string> sprite;
  };

  // The shape of a screen of this size at this many drawn pixels per window pixel.
  static ScreenShape ShapeOf(ScreenSize screen, float pixelDensity);
  // The shape of the screen now.
  static ScreenShape CurrentShape();

  void SetPlaces(const Place& upright, const Place& shortWide);
  // The anchored position of the place in force, for code that moves the object around it.
  Vec2 HomePosition() const;

  // Members: "upright" and "short", each with any of "anchorMin", "anchorMax", "pivot",
  // "position", "size", "scale", "fontSize", "wrap", "sprite".
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  Activity UpdateActivity() const override;

 private:
  const Place& PlaceFor(ScreenShape shape) const;
  void Remember();
  void Apply(ScreenShape shape);
  void Follow();

  Place upright_;
  Place short_;
  Place wide_;
  // Where the object stood when it woke, for code that moves it about its place (the
  // position it is at now would drift with every move).
  Vec2 home_;
  std::shared_ptr<const Sprite> wideSprite_;
  bool remembered_ = false;
  std::optional<ScreenShape> applied_;
};

}  // namespace Engine
