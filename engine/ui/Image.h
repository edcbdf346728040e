// Shows a sprite stretched over its rectangle, tinted by its colour; without a sprite it
// fills the rectangle with its colour.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  // Looks the sprite up by name (Sprites::Get); an unknown name clears it.
  void SetSpriteByName(std::string_view name);

  void Draw(const UiCanvasView& view, const UiPlace& place) override;

  // Members: "sprite", "color", "raycastTarget".
  void Configure(const nlohmann::json& json);

 private:
  std::shared_ptr<const Sprite> sprite_;
};

}  // namespace Engine
