/*
 * Holds what a sprite is drawn with and works out its box in the world. Configure stores just the
 * sprite's name, and GetSprite turns it into a sprite on first demand. WorldBounds goes through
 * GetSprite, so asking for the box can load the sprite.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/Sprites.h"

namespace Engine {

const std::shared_ptr<const Sprite>& SpriteRenderer::GetSprite() const {
  if (pendingName_) {
    sprite_ = Sprites::Get(*pendingName_);
    // Cleared even when the lookup gave null, so a missing sprite is not looked up again on each
    // call.
    pendingName_.reset();
  }
  return sprite_;
}

void SpriteRenderer::SetSpriteByName(std::string_view name) { SetSprite(Sprites::Get(name)); }

Bounds SpriteRenderer::WorldBounds() const {
  const Affine2D world = Object().WorldMatrix();
  const std::shared_ptr<const Sprite>& sprite = GetSprite();
  if (!sprite) {
    return {{world.tx, world.ty}, {}};
  }
  const Bounds local = sprite->LocalBounds();
  const Vec2 lo = local.Min();
  const Vec2 hi = local.Max();
  // A flip mirrors about the pivot, which is the local origin: a box from x -1 to 3 becomes -3 to
  // 1.
  const float fx = flipX_ ? -1.0f : 1.0f;
  const float fy = flipY_ ? -1.0f : 1.0f;
  Vec2 min{1e30f, 1e30f};
  Vec2 max{-1e30f, -1e30f};
  for (const Vec2 corner : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) {
    const Vec3 p = world.Apply({corner.x * fx, corner.y * fy, 0.0f});
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return {(min + max) * 0.5f, max - min};
}

void SpriteRenderer::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "SpriteRenderer", Object());
  fields.String("sprite", [this](const std::string& name) {
    sprite_.reset();
    pendingName_ = name;
  });
  ConfigureSorting(fields);
  fields.Colour("color", [this](Color color) { color_ = color; });
  fields.Bool("flipX", [this](bool flip) { flipX_ = flip; });
  fields.Bool("flipY", [this](bool flip) { flipY_ = flip; });
}

}  // namespace Engine
