/*
 * Resolves each object's place from its parent's: a child starts with a copy of the inherited
 * place, moves it into its own rectangle, then applies its own group and mask. WalkCanvas does
 * this from the canvas downwards, while PlaceOf climbs to the nearest enabled canvas and resolves
 * on the way back. Both go through CanvasPlace and ChildPlace, so a single lookup and a full walk
 * compute placement by the same steps.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

void ApplyGroup(const SceneObject& object, UiPlace& place) {
  if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->IsActiveAndEnabled()) {
    // Opacity multiplies down the tree, so 0.5 inside 0.5 leaves 0.25. The two flags are and-ed,
    // so a group cannot switch back on what one above it switched off.
    place.alpha *= group->Alpha();
    place.interactable = place.interactable && group->Interactable();
    place.blocksRaycasts = place.blocksRaycasts && group->BlocksRaycasts();
  }
}

void ApplyMask(const SceneObject& object, UiPlace& place) {
  if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
    const UiRect bounds = CanvasBounds(place);
    place.clip = place.clip ? place.clip->Intersection(bounds) : bounds;
  }
}

UiPlace CanvasPlace(const Canvas& canvas) {
  UiPlace place;
  const UiRect rect = canvas.Rect();
  place.toCanvas = Affine2D{1.0f, 0.0f, 0.0f, 1.0f, -rect.min.x, -rect.min.y, 0.0f};
  place.rect = rect;
  ApplyGroup(canvas.Object(), place);
  return place;
}

UiPlace ChildPlace(const SceneObject& object, const UiPlace& parent) {
  UiPlace place = parent;
  if (const auto* rect = object.GetComponent<RectTransform>(); rect != nullptr) {
    place.toCanvas = parent.toCanvas * rect->MatrixIn(parent.rect);
    place.rect = rect->RectIn(parent.rect);
  }
  ApplyGroup(object, place);
  // The mask comes after the transform and rectangle because its bounds are computed from both. It
  // therefore clips the object itself as well as its children.
  ApplyMask(object, place);
  return place;
}

void Walk(SceneObject& object, const UiPlace& place, const std::function<bool(SceneObject&, const UiPlace&)>& visit) {
  if (!visit(object, place)) {
    return;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    SceneObject& child = object.Child(i);
    if (child.ActiveInHierarchy()) {
      Walk(child, ChildPlace(child, place), visit);
    }
  }
}

}  // namespace

UiRect CanvasBounds(const UiPlace& place) {
  const Vec2 hi = place.rect.Max();
  const Vec2 corners[] = {place.rect.min, {hi.x, place.rect.min.y}, hi, {place.rect.min.x, hi.y}};
  // The limits start inverted so that the first corner replaces them. All four corners are needed
  // once the object is turned: a 10 by 10 square at 45 degrees has bounds about 14.1 wide.
  Vec2 low{1e30f, 1e30f};
  Vec2 high{-1e30f, -1e30f};
  for (const Vec2 corner : corners) {
    const Vec2 p = place.toCanvas.Apply({corner.x, corner.y, 0.0f}).XY();
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return {low, high - low};
}

void WalkCanvas(const Canvas& canvas, const std::function<bool(SceneObject&, const UiPlace&)>& visit) {
  if (canvas.Object().ActiveInHierarchy()) {
    Walk(canvas.Object(), CanvasPlace(canvas), visit);
  }
}

std::optional<UiPlace> PlaceOf(const SceneObject& object) {
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
    return CanvasPlace(*canvas);
  }
  if (object.Parent() == nullptr) {
    return std::nullopt;
  }
  const std::optional<UiPlace> parent = PlaceOf(*object.Parent());
  if (!parent) {
    return std::nullopt;
  }
  return ChildPlace(object, *parent);
}

}  // namespace Engine
