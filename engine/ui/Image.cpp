/*
 * Draws a sprite, or a plain fill, as one textured quad. The rectangle's corners go through the
 * object's transform to target pixels, so a rotated or scaled object needs no separate path, and
 * both cases share the same corners and draw colour.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/Sprites.h"

namespace Engine {
namespace {

const Texture& WhitePixel() {
  // One white texel leaves the draw colour unchanged when multiplied by it, so a fill can use the
  // textured path.
  static const std::uint32_t white = 0xffffffffu;
  static const std::shared_ptr<Texture> texture = Texture::FromPixels(1, 1, {&white, 1});
  return *texture;
}

}  // namespace

void Image::SetSpriteByName(std::string_view name) { sprite_ = Sprites::Get(name); }

void Image::Draw(const UiCanvasView& view, const UiPlace& place) {
  const UiRect& rect = place.rect;
  const Vec2 hi = rect.Max();
  // Top left, top right, bottom right, bottom left: canvas y points up, so hi.y is the top edge.
  const QuadCorners corners = {view.ToTarget(place.toCanvas, {rect.min.x, hi.y}),
                               view.ToTarget(place.toCanvas, hi),
                               view.ToTarget(place.toCanvas, {hi.x, rect.min.y}),
                               view.ToTarget(place.toCanvas, rect.min)};
  if (!sprite_) {
    view.painter.DrawTexture(WhitePixel(), {0, 0, 1, 1}, corners, DrawColor(place));
    return;
  }
  const PixelRect& area = sprite_->Rect();
  const float textureHeight = static_cast<float>(sprite_->GetTexture()->Height());
  // The sprite's area is measured from the texture's bottom, the source from its top: in a texture
  // 256 high, an area at y 32 with height 64 starts at 256 - 32 - 64 = 160.
  const PixelRect source{area.x, textureHeight - area.y - area.height, area.width, area.height};
  view.painter.DrawTexture(*sprite_->GetTexture(), source, corners, DrawColor(place));
}

void Image::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "Image", Object());
  fields.String("sprite", [this](const std::string& name) { SetSpriteByName(name); });
  fields.Colour("color", [this](Color color) { SetColor(color); });
  fields.Bool("raycastTarget", [this](bool target) { SetRaycastTarget(target); });
}

}  // namespace Engine
