// Draws a sprite at its object's transform, tinted by a colour whose alpha is the opacity.
// Renderers are drawn by sorting layer, then sorting order, then hierarchy order; a
// SortingGroup above a renderer makes its whole subtree sort as one (see DrawOrder.h).
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/SortingPlace.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Component, public SortingPlace {
 public:
  // A sprite named in the configuration is looked up the first time it is asked for, so a
  // sprite replaced before it is ever drawn (a background's loaded picture) is never decoded.
  const std::shared_ptr<const Sprite>& GetSprite() const;
  void SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    pendingName_.reset();
  }
  // Looks the sprite up by name (Sprites::Get); an unknown name clears it.
  void SetSpriteByName(std::string_view name);

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Opacity() const { return color_.a; }
  void SetOpacity(float opacity) { color_.a = opacity; }

  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The sprite's box in world units (empty at the object's position without a sprite).
  Bounds WorldBounds() const;

  // Members: "sprite", "layer" (name or id), "order", "color", "flipX", "flipY".
  void Configure(const nlohmann::json& json);

 private:
  mutable std::shared_ptr<const Sprite> sprite_;
  mutable std::optional<std::string> pendingName_;  // the configured sprite, not looked up yet
  Color color_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace Engine
