// Gives a user-interface object a second place for screens taller than wide: anchors,
// pivot, position, size, a layout scale, on an image its sprite (a picture drawn for the
// upright shape) and on a label its font size and wrapping. What
// the upright place leaves out stays as the object was built. The object takes the place
// of the screen's shape when it is enabled and again whenever the shape turns, so a
// resized window switches at once. In a template, beside the RectTransform:
//   {"type": "PortraitLayout", "position": [0, 120], "scale": 0.8, "fontSize": 30}
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Engine {

class PortraitLayout : public Component {
 public:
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

  // Whether the screen is upright now, as the layout sees it.
  static bool ScreenUpright();

  void SetUpright(const Place& upright);
  // The anchored position of the place in force, for code that moves the object around it.
  Vec2 HomePosition() const;

  // Members: "anchorMin", "anchorMax", "pivot", "position", "size", "scale", "fontSize", "wrap",
  // "sprite".
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Remember();
  void Apply(bool upright);
  void Follow();

  Place upright_;
  Place wide_;
  std::shared_ptr<const Sprite> wideSprite_;
  bool remembered_ = false;
  std::optional<bool> applied_;
};

}  // namespace Engine
