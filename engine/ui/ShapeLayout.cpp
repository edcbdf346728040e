/*
 * Switches an object between three places as the screen's shape changes. Remember reads the wide
 * place from the object once, Apply writes the place for a shape, and Follow, run on enabling and
 * on each update, calls Remember first and then Apply if the shape is not the one last applied.
 * That order matters: once another place is applied, the object no longer shows how it was built,
 * and reading it then would take that place's values for the wide ones.
 */
#include "engine/ui/ShapeLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/SafeArea.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The wide value of a member that some other place sets.
template <class T, class Read>
void Keep(std::optional<T>& wide, const std::optional<T>& upright, const std::optional<T>& shortWide, Read read) {
  // Members that neither place sets stay empty in the wide place too, so Apply never writes them
  // and other code may change them freely.
  if (upright || shortWide) {
    wide = read();
  }
}

template <class T, class Write>
void Put(const std::optional<T>& value, Write write) {
  if (value) {
    write(*value);
  }
}

ShapeLayout::Place ReadPlace(const nlohmann::json& json, const SceneObject& object) {
  ShapeLayout::Place place;
  ConfigFields fields(json, "ShapeLayout place", object);
  fields.Vector2("anchorMin", [&place](Vec2 v) { place.anchorMin = v; });
  fields.Vector2("anchorMax", [&place](Vec2 v) { place.anchorMax = v; });
  fields.Vector2("pivot", [&place](Vec2 v) { place.pivot = v; });
  fields.Vector2("position", [&place](Vec2 v) { place.position = v; });
  fields.Vector2("size", [&place](Vec2 v) { place.size = v; });
  fields.Float("scale", [&place](float v) { place.scale = v; });
  fields.Float("fontSize", [&place](float v) { place.fontSize = v; });
  fields.Bool("wrap", [&place](bool v) { place.wrap = v; });
  fields.String("sprite", [&place](const std::string& v) { place.sprite = v; });
  return place;
}

}  // namespace

ScreenShape ShapeLayout::ShapeOf(ScreenSize screen, float pixelDensity) {
  // Tested before the scale, so an upright screen is never Short, however small it is.
  if (Canvas::IsUpright(screen)) {
    return ScreenShape::Upright;
  }
  const float density = pixelDensity > 0.0f ? pixelDensity : 1.0f;
  // Dividing by the density turns drawn pixels into window pixels: a scale of 1.0 at density 2
  // gives 0.5 and is Short, while the same scale at density 1 is Wide. A density of zero or less
  // counts as 1.
  return Canvas::ScaleFor(screen) / density < SHORT_SCALE ? ScreenShape::Short : ScreenShape::Wide;
}

ScreenShape ShapeLayout::CurrentShape() {
  return ShapeOf(Runtime::Current().GetScreenSize(), SafeArea::PixelDensity());
}

void ShapeLayout::SetPlaces(const Place& upright, const Place& shortWide) {
  const bool awake = remembered_;
  // The object must be back in its wide place while the old places are still here, because Follow
  // below reads it anew as the wide place. Before waking there is nothing to undo, and the places
  // are only stored.
  if (awake) {
    Apply(ScreenShape::Wide);
  }
  upright_ = upright;
  short_ = shortWide;
  // Emptied because Keep only fills members in: one that the new places no longer set would
  // otherwise remain and still be written by Apply.
  wide_ = {};
  wideSprite_.reset();
  remembered_ = false;
  applied_.reset();
  if (awake) {
    Follow();
  }
}

Vec2 ShapeLayout::HomePosition() const {
  // Tries the place in force, then the wide position, then home_, which serves when neither place
  // sets a position. If only upright sets one, say [0, 120], on an object built at [0, 40], the
  // answer is 120 high on an upright screen and 40 on a short one.
  const Place& place = PlaceFor(applied_.value_or(ScreenShape::Wide));
  if (place.position) {
    return *place.position;
  }
  return wide_.position.value_or(home_);
}

// A layout configured after it woke (outside a template's construction) still reads the
// wide place from the object first.
void ShapeLayout::Configure(const nlohmann::json& json) {
  Place upright;
  Place shortWide;
  {
    ConfigFields fields(json, "ShapeLayout", Object());
    fields.Members("upright", [&](const nlohmann::json& members) { upright = ReadPlace(members, Object()); });
    fields.Members("short", [&](const nlohmann::json& members) { shortWide = ReadPlace(members, Object()); });
  }
  SetPlaces(upright, shortWide);
}

void ShapeLayout::Awake() { Remember(); }

void ShapeLayout::OnEnable() { Follow(); }

void ShapeLayout::Update() { Follow(); }

// The screen's shape changes with its size, which comes with a window event.
Activity ShapeLayout::UpdateActivity() const { return Activity::Resting(); }

const ShapeLayout::Place& ShapeLayout::PlaceFor(ScreenShape shape) const {
  switch (shape) {
    case ScreenShape::Upright:
      return upright_;
    case ScreenShape::Short:
      return short_;
    case ScreenShape::Wide:
      break;
  }
  return wide_;
}

// The wide place is the object as built, read before another place first replaces it.
void ShapeLayout::Remember() {
  if (remembered_) {
    return;
  }
  remembered_ = true;
  const Place& u = upright_;
  const Place& s = short_;
  if (const auto* rect = Object().GetComponent<RectTransform>()) {
    Keep(wide_.anchorMin, u.anchorMin, s.anchorMin, [rect] { return rect->AnchorMin(); });
    Keep(wide_.anchorMax, u.anchorMax, s.anchorMax, [rect] { return rect->AnchorMax(); });
    Keep(wide_.pivot, u.pivot, s.pivot, [rect] { return rect->Pivot(); });
    Keep(wide_.position, u.position, s.position, [rect] { return rect->AnchoredPosition(); });
    // Read whether or not a place sets a position, since HomePosition falls back to it.
    home_ = rect->AnchoredPosition();
    Keep(wide_.size, u.size, s.size, [rect] { return rect->SizeDelta(); });
    Keep(wide_.scale, u.scale, s.scale, [rect] { return rect->LayoutScale(); });
  }
  if (const auto* label = Object().GetComponent<Label>()) {
    Keep(wide_.fontSize, u.fontSize, s.fontSize, [label] { return label->FontSize(); });
    Keep(wide_.wrap, u.wrap, s.wrap, [label] { return label->Wrap(); });
  }
  // The wide sprite is kept as the sprite itself, while the other places give a name to look up;
  // wide_.sprite therefore stays empty.
  if (const auto* image = Object().GetComponent<Image>(); image != nullptr && (u.sprite || s.sprite)) {
    wideSprite_ = image->GetSprite();
  }
}

void ShapeLayout::Apply(ScreenShape shape) {
  applied_ = shape;
  const Place& place = PlaceFor(shape);
  // Members this place leaves out go back to their wide values.
  const auto value = [this](const auto& member, const auto& wideMember) { return member ? member : wideMember; };
  if (auto* rect = Object().GetComponent<RectTransform>()) {
    // SetAnchors takes both corners, so each of these two calls passes the other corner as it
    // stands.
    Put(value(place.anchorMin, wide_.anchorMin), [rect](Vec2 v) { rect->SetAnchors(v, rect->AnchorMax()); });
    Put(value(place.anchorMax, wide_.anchorMax), [rect](Vec2 v) { rect->SetAnchors(rect->AnchorMin(), v); });
    Put(value(place.pivot, wide_.pivot), [rect](Vec2 v) { rect->SetPivot(v); });
    Put(value(place.position, wide_.position), [rect](Vec2 v) { rect->SetAnchoredPosition(v); });
    Put(value(place.size, wide_.size), [rect](Vec2 v) { rect->SetSizeDelta(v); });
    Put(value(place.scale, wide_.scale), [rect](float v) { rect->SetLayoutScale(v); });
  }
  if (auto* label = Object().GetComponent<Label>()) {
    Put(value(place.fontSize, wide_.fontSize), [label](float v) { label->SetFontSize(v); });
    Put(value(place.wrap, wide_.wrap), [label](bool v) { label->SetWrap(v); });
  }
  // Asks the places rather than wideSprite_, because a null there cannot tell an image built
  // without a sprite from one never read.
  if (auto* image = Object().GetComponent<Image>(); image != nullptr && (upright_.sprite || short_.sprite)) {
    if (place.sprite) {
      image->SetSpriteByName(*place.sprite);
    } else {
      image->SetSprite(wideSprite_);
    }
  }
}

void ShapeLayout::Follow() {
  Remember();
  const ScreenShape shape = CurrentShape();
  // An empty applied_ differs from every shape, so the first call applies a place, as does the
  // first after SetPlaces resets it. Later calls with the same shape write nothing, which leaves
  // moves made by other code in peace.
  if (applied_ != shape) {
    Apply(shape);
  }
}

}  // namespace Engine
