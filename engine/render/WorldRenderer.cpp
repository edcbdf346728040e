/*
 * Turns sprites and debug shapes from world space into painter calls. DrawWorld hands each
 * renderer to DrawSprite in the order RenderersInDrawOrder gives, and DrawDebugOverlay reduces its
 * shapes to straight lines. Both take their points through ToTarget, which needs the painter's
 * output height to turn the y axis over. The overlay is a separate call and has to follow
 * DrawWorld to lie on top.
 */
#include "engine/render/WorldRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/debug/DebugDraw.h"
#include "engine/render/DrawOrder.h"

namespace Engine {
namespace {

// Camera pixels have their origin at the bottom left; the painter's at the top left.
Vec2 ToTarget(const Camera& camera, float targetHeight, Vec2 world) {
  const Vec2 screen = camera.WorldToScreen(world);
  // With a target 600 pixels high, a camera y of 100 becomes 500.
  return {screen.x, targetHeight - screen.y};
}

}  // namespace

// The renderer must have a sprite and the sprite a texture, since both pointers are dereferenced
// here.
void DrawSprite(const SpriteRenderer& renderer, const Camera& camera, Painter& painter) {
  const Sprite& sprite = *renderer.GetSprite();
  const Affine2D world = renderer.Object().WorldMatrix();
  const Bounds local = sprite.LocalBounds();
  const Vec2 lo = local.Min();
  const Vec2 hi = local.Max();
  // Flipping negates local coordinates before the world matrix applies, so the sprite mirrors
  // about its object's origin, not its own middle: x from -1 to 3 becomes 1 to -3.
  const float fx = renderer.FlipX() ? -1.0f : 1.0f;
  const float fy = renderer.FlipY() ? -1.0f : 1.0f;
  const float height = static_cast<float>(painter.OutputSize().height);
  auto corner = [&](float x, float y) {
    const Vec3 p = world.Apply({x * fx, y * fy, 0.0f});
    return ToTarget(camera, height, {p.x, p.y});
  };
  // Top left, top right, bottom right, bottom left in local space, where y points up. A flip moves
  // the points but keeps this order, which is what mirrors the picture.
  const QuadCorners corners = {corner(lo.x, hi.y), corner(hi.x, hi.y), corner(hi.x, lo.y), corner(lo.x, lo.y)};
  const PixelRect& rect = sprite.Rect();
  const float textureHeight = static_cast<float>(sprite.GetTexture()->Height());
  // The sprite's rectangle counts y from the texture's bottom, the painter's source from its top:
  // in a texture 256 high, y 32 with height 64 becomes 256 - 32 - 64 = 160.
  const PixelRect source{rect.x, textureHeight - rect.y - rect.height, rect.width, rect.height};
  painter.DrawTexture(*sprite.GetTexture(), source, corners, renderer.GetColor());
}

void DrawWorld(const Runtime& runtime, const Camera& camera, Painter& painter) {
  for (const SpriteRenderer* renderer : RenderersInDrawOrder(runtime)) {
    DrawSprite(*renderer, camera, painter);
  }
}

void DrawDebugOverlay(const Camera& camera, Painter& painter) {
  if (!DebugDraw::Enabled()) {
    return;
  }
  const float height = static_cast<float>(painter.OutputSize().height);
  const DebugDraw::Shapes& shapes = DebugDraw::CurrentShapes();
  for (const DebugDraw::Line& line : shapes.lines) {
    painter.DrawLine(ToTarget(camera, height, line.from), ToTarget(camera, height, line.to), line.color);
  }
  for (const DebugDraw::Rectangle& box : shapes.rectangles) {
    const Vec2 corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
    // The modulo closes the outline: the last side runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i) {
      painter.DrawLine(ToTarget(camera, height, corners[i]), ToTarget(camera, height, corners[(i + 1) % 4]),
                       box.color);
    }
  }
  constexpr int SEGMENTS = 32;
  for (const DebugDraw::Circle& circle : shapes.circles) {
    // Each chord spans 360 / 32 = 11.25 degrees. Its ends are computed in world space, so the
    // camera transforms the circle as it does the sprites.
    for (int i = 0; i < SEGMENTS; ++i) {
      const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / SEGMENTS;
      const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / SEGMENTS;
      const Vec2 p0 = circle.centre + Vec2{std::cos(a0), std::sin(a0)} * circle.radius;
      const Vec2 p1 = circle.centre + Vec2{std::cos(a1), std::sin(a1)} * circle.radius;
      painter.DrawLine(ToTarget(camera, height, p0), ToTarget(camera, height, p1), circle.color);
    }
  }
}

}  // namespace Engine
