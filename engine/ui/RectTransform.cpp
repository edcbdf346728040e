/*
 * Computes a rectangle's size and its matrix within the parent from anchors, pivot, size and
 * position; both results put the pivot at the origin, so they must be used together.
 */
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"

namespace Engine {
namespace {

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

UiRect RectTransform::RectIn(const UiRect& parent) const {
  // With anchors 0 and 1 in a parent 800 wide, a size of -40 gives 760, and a pivot of 0.5 starts
  // the rectangle at -380.
  const Vec2 stretch{(anchorMax_.x - anchorMin_.x) * parent.size.x, (anchorMax_.y - anchorMin_.y) * parent.size.y};
  const Vec2 size = stretch + sizeDelta_;
  return {{-pivot_.x * size.x, -pivot_.y * size.y}, size};
}

Affine2D RectTransform::MatrixIn(const UiRect& parent) const {
  const Vec2 lowAnchor = Lerp(parent.min, parent.Max(), anchorMin_);
  const Vec2 highAnchor = Lerp(parent.min, parent.Max(), anchorMax_);
  // The pivot also picks the point between the anchors: anchors at -200 and 200 with pivot 0.5
  // give 0.
  const Vec2 reference = Lerp(lowAnchor, highAnchor, pivot_);
  const Vec2 place = reference + anchoredPosition_;
  const SceneObject& object = Object();
  const Vec3 scale = object.LocalScale();
  return Affine2D::FromTransform({place.x, place.y, 0.0f}, object.LocalRotation(),
                                 {scale.x * layoutScale_, scale.y * layoutScale_, scale.z});
}

void RectTransform::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "RectTransform", Object());
  fields.Vector2("anchorMin", [this](Vec2 v) { anchorMin_ = v; });
  fields.Vector2("anchorMax", [this](Vec2 v) { anchorMax_ = v; });
  fields.Vector2("pivot", [this](Vec2 v) { pivot_ = v; });
  fields.Vector2("size", [this](Vec2 v) { sizeDelta_ = v; });
  fields.Vector2("position", [this](Vec2 v) { anchoredPosition_ = v; });
}

}  // namespace Engine
