/*
 * Switches an object between the place it was built with and a second one for upright screens.
 * Remember copies the built values, Apply writes one of the two places into the RectTransform,
 * Label and Image beside it, and Follow, run on enabling and on each update, calls Apply only when
 * the screen's shape differs from the one last applied. Remember has to run before the first
 * Apply, while the object still holds its built values.
 */
#include "engine/ui/PortraitLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Records a built value only where the upright place sets that member, so going back to wide never
// overwrites a property this layout does not manage.
template <class T, class Read>
void Keep(std::optional<T>& wide, const std::optional<T>& upright, Read read) {
  if (upright) {
    wide = read();
  }
}

template <class T, class Write>
void Put(const std::optional<T>& value, Write write) {
  if (value) {
    write(*value);
  }
}

}  // namespace

bool PortraitLayout::ScreenUpright() { return Canvas::IsUpright(Runtime::Current().GetScreenSize()); }

void PortraitLayout::SetUpright(const Place& upright) {
  const bool awake = remembered_;
  if (awake) {
    // Puts the built values back while the old places are still known. Without it, an object moved
    // from y 0 to an upright 120 would have 120 remembered as its wide position.
    Apply(false);
  }
  upright_ = upright;
  wide_ = {};
  remembered_ = false;
  // No shape counts as applied now, so Follow applies the new place even if the screen has not
  // turned.
  applied_.reset();
  if (awake) {
    Follow();
  }
}

Vec2 PortraitLayout::HomePosition() const {
  // Before the first Apply the object still stands in its wide place.
  const Place& place = applied_.value_or(false) ? upright_ : wide_;
  if (place.position) {
    return *place.position;
  }
  // The place in force sets no position, so the layout does not manage it and the object's present
  // one is the answer.
  const auto* rect = Object().GetComponent<RectTransform>();
  return rect != nullptr ? rect->AnchoredPosition() : Vec2{};
}

// A layout configured after it woke (outside a template's construction) still reads the
// wide place from the object first.
void PortraitLayout::Configure(const nlohmann::json& json) {
  // Starts empty, so a member absent from this JSON is unset even if an earlier place had it.
  Place upright;
  ConfigFields fields(json, "PortraitLayout", Object());
  fields.Vector2("anchorMin", [&upright](Vec2 v) { upright.anchorMin = v; });
  fields.Vector2("anchorMax", [&upright](Vec2 v) { upright.anchorMax = v; });
  fields.Vector2("pivot", [&upright](Vec2 v) { upright.pivot = v; });
  fields.Vector2("position", [&upright](Vec2 v) { upright.position = v; });
  fields.Vector2("size", [&upright](Vec2 v) { upright.size = v; });
  fields.Float("scale", [&upright](float v) { upright.scale = v; });
  fields.Float("fontSize", [&upright](float v) { upright.fontSize = v; });
  fields.Bool("wrap", [&upright](bool v) { upright.wrap = v; });
  fields.String("sprite", [&upright](const std::string& v) { upright.sprite = v; });
  SetUpright(upright);
}

void PortraitLayout::Awake() { Remember(); }

void PortraitLayout::OnEnable() { Follow(); }

void PortraitLayout::Update() { Follow(); }

// The wide place is the object as built, read before the upright one first replaces it.
void PortraitLayout::Remember() {
  if (remembered_) {
    return;
  }
  // Read once only: after the upright place is applied, the components no longer hold the built
  // values.
  remembered_ = true;
  if (const auto* rect = Object().GetComponent<RectTransform>()) {
    Keep(wide_.anchorMin, upright_.anchorMin, [rect] { return rect->AnchorMin(); });
    Keep(wide_.anchorMax, upright_.anchorMax, [rect] { return rect->AnchorMax(); });
    Keep(wide_.pivot, upright_.pivot, [rect] { return rect->Pivot(); });
    Keep(wide_.position, upright_.position, [rect] { return rect->AnchoredPosition(); });
    Keep(wide_.size, upright_.size, [rect] { return rect->SizeDelta(); });
    Keep(wide_.scale, upright_.scale, [rect] { return rect->LayoutScale(); });
  }
  if (const auto* label = Object().GetComponent<Label>()) {
    Keep(wide_.fontSize, upright_.fontSize, [label] { return label->FontSize(); });
    Keep(wide_.wrap, upright_.wrap, [label] { return label->Wrap(); });
  }
  if (auto* image = Object().GetComponent<Image>(); image != nullptr && upright_.sprite) {
    // Kept as a pointer, not in wide_, whose sprite member is a name. It may be null, for an image
    // built without a sprite.
    wideSprite_ = image->GetSprite();
  }
}

void PortraitLayout::Apply(bool upright) {
  applied_ = upright;
  const Place& place = upright ? upright_ : wide_;
  if (auto* rect = Object().GetComponent<RectTransform>()) {
    // SetAnchors takes both corners, so each write passes the other corner's present value
    // through; a place may set just one of them.
    Put(place.anchorMin, [rect](Vec2 v) { rect->SetAnchors(v, rect->AnchorMax()); });
    Put(place.anchorMax, [rect](Vec2 v) { rect->SetAnchors(rect->AnchorMin(), v); });
    Put(place.pivot, [rect](Vec2 v) { rect->SetPivot(v); });
    Put(place.position, [rect](Vec2 v) { rect->SetAnchoredPosition(v); });
    Put(place.size, [rect](Vec2 v) { rect->SetSizeDelta(v); });
    Put(place.scale, [rect](float v) { rect->SetLayoutScale(v); });
  }
  if (auto* label = Object().GetComponent<Label>()) {
    Put(place.fontSize, [label](float v) { label->SetFontSize(v); });
    Put(place.wrap, [label](bool v) { label->SetWrap(v); });
  }
  // Asks upright_ in both directions, since wide_.sprite is never filled; a null wideSprite_ is a
  // valid value to restore.
  if (auto* image = Object().GetComponent<Image>(); image != nullptr && upright_.sprite) {
    if (upright) {
      image->SetSpriteByName(*upright_.sprite);
    } else {
      image->SetSprite(wideSprite_);
    }
  }
}

void PortraitLayout::Follow() {
  Remember();
  const bool upright = ScreenUpright();
  // An empty applied_ differs from both true and false, so the first call always applies a place.
  if (applied_ != upright) {
    Apply(upright);
  }
}

}  // namespace Engine
