#include "field/StaticItem.h"

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"

namespace {
// The scene's own pixels: a unit is 100 of them, whatever the resolution art was built at.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;
}  // namespace

void StaticItem::Configure(const nlohmann::json& json) {
  if (const auto found = json.find("hasParticles"); found != json.end() && found->is_boolean()) {
    _hasParticles = found->get<bool>();
  }
}

void StaticItem::calcGround(const Engine::Sprite& sprite) {
  const float toReference = REFERENCE_PIXELS_PER_UNIT / sprite.PixelsPerUnit();
  const float height = sprite.Rect().height * toReference;
  const float pivotY = sprite.Pivot().y * toReference;
  SetGroundOffset(height * pivotY / -100.0f);
}
