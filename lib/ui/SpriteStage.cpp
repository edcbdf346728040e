/*
 * Draws a subtree of sprite renderers through the interface's painter. Draw walks the active
 * children, gathers each renderer with its matrix to the canvas, sorts the list and paints one
 * textured quad per sprite. Adopt disables the renderers themselves, which is why the walk does
 * not ask whether they are enabled.
 */
#include "lib/ui/SpriteStage.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Lib::UI {
namespace {

// One sprite to paint, with the product of all matrices from its object up to the canvas.
struct Staged {
  const Engine::SpriteRenderer* renderer;
  Engine::Affine2D toStage;
};

// Visits an object before its children and siblings in order, which gives the hierarchy order that
// the sort later keeps for ties. An inactive child cuts off its whole branch.
void Collect(const Engine::SceneObject& object, const Engine::Affine2D& toStage, std::vector<Staged>& into) {
  for (const auto* renderer : object.GetComponents<Engine::SpriteRenderer>()) {
    // Draw dereferences the sprite without a test and relies on this one.
    if (renderer->GetSprite()) {
      into.push_back({renderer, toStage});
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const Engine::SceneObject& child = object.Child(i);
    if (child.ActiveInHierarchy()) {
      Collect(child, toStage * child.LocalMatrix(), into);
    }
  }
}

}  // namespace

void SpriteStage::Adopt() {
  for (auto* renderer : Object().GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
    renderer->SetEnabled(false);
  }
}

void SpriteStage::Draw(const Engine::UiCanvasView& view, const Engine::UiPlace& place) {
  std::vector<Staged> staged;
  const Engine::Affine2D toPixels = place.toCanvas * Engine::Affine2D::FromTransform({}, 0.0f, {UNIT_PIXELS, UNIT_PIXELS, 1.0f});
  // Starts at the children: the stage's own transform is not multiplied in, since place.toCanvas
  // already leads from its rectangle.
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
    const Engine::SceneObject& child = Object().Child(i);
    if (child.ActiveInHierarchy()) {
      Collect(child, toPixels * child.LocalMatrix(), staged);
    }
  }
  // The layer decides before the order, so layer 0 with order 5 is painted before layer 1 with
  // order 0. Stability keeps equals in hierarchy order.
  std::stable_sort(staged.begin(), staged.end(), [](const Staged& x, const Staged& y) {
    return x.renderer->SortingLayerId() != y.renderer->SortingLayerId()
               ? x.renderer->SortingLayerId() < y.renderer->SortingLayerId()
               : x.renderer->SortingOrder() < y.renderer->SortingOrder();
  });
  const float alpha = place.alpha * GetColor().a;
  for (const Staged& item : staged) {
    const Engine::Sprite& sprite = *item.renderer->GetSprite();
    const Engine::Bounds local = sprite.LocalBounds();
    const Engine::Vec2 lo = local.Min();
    const Engine::Vec2 hi = local.Max();
    const float fx = item.renderer->FlipX() ? -1.0f : 1.0f;
    const float fy = item.renderer->FlipY() ? -1.0f : 1.0f;
    // Flipping mirrors about the sprite's origin, not its middle: x from -0.2 to 0.8 becomes 0.2
    // to -0.8.
    auto corner = [&](float x, float y) { return view.ToTarget(item.toStage, {x * fx, y * fy}); };
    const Engine::QuadCorners corners = {corner(lo.x, hi.y), corner(hi.x, hi.y), corner(hi.x, lo.y),
                                         corner(lo.x, lo.y)};
    const Engine::PixelRect& rect = sprite.Rect();
    const float textureHeight = static_cast<float>(sprite.GetTexture()->Height());
    // Converts a rectangle measured from the texture's bottom to one measured from its top: y 32
    // and height 64 in a texture 256 high give 160.
    const Engine::PixelRect source{rect.x, textureHeight - rect.y - rect.height, rect.width, rect.height};
    Engine::Color tint = item.renderer->GetColor();
    tint.a *= alpha;
    view.painter.DrawTexture(*sprite.GetTexture(), source, corners, tint);
  }
}

}  // namespace Lib::UI
