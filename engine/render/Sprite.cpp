/*
 * Builds sprites that do not change once handed out, and counts the live ones. Create fills the
 * private fields and returns the sprite as const, while construction and destruction keep an
 * atomic count in step.
 */
#include "engine/render/Sprite.h"

#include <atomic>
#include <utility>

namespace Engine {
namespace {

std::atomic<std::size_t> liveSprites{0};

}  // namespace

Sprite::Sprite() { ++liveSprites; }

Sprite::~Sprite() { --liveSprites; }

std::size_t Sprite::LiveCount() { return liveSprites; }

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect,
                                             Vec2 normalizedPivot, float pixelsPerUnit, std::string name) {
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->normalizedPivot_ = normalizedPivot;
  // A zero or negative scale would make the sprite infinitely large; fall back to the default.
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  sprite->name_ = std::move(name);
  return sprite;
}

Bounds Sprite::LocalBounds() const {
  const Vec2 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
  const Vec2 pivot = Pivot();
  // A 200 x 100 rectangle at 100 pixels per unit with its pivot at (0.5, 0) has size (2, 1) and
  // centre (0, 0.5).
  const Vec2 center{(rect_.width * 0.5f - pivot.x) / pixelsPerUnit_, (rect_.height * 0.5f - pivot.y) / pixelsPerUnit_};
  return {center, size};
}

}  // namespace Engine
