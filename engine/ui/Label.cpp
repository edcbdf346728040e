/*
 * Turns text into a cached texture and draws it as a quad placed in the label's rectangle. Each
 * Draw works out the font size and wrap width in target pixels and hands them to Refresh with the
 * text, font and horizontal alignment; Refresh keeps the present picture if nothing in that set
 * differs. Draw then converts the picture's size back to canvas units to align it. Setters and
 * Configure therefore only store values, and the next Draw picks up the change.
 */
#include "engine/ui/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/ui/Fonts.h"

namespace Engine {
namespace {

int WrapAlignment(HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case HorizontalAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case HorizontalAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

void Label::Refresh(const Rendered& wanted) {
  // Empty text is up to date without a picture; other text that has none, because its font or
  // rendering failed, is tried again on the next draw.
  if (wanted == rendered_ && (picture_ || wanted.text.empty())) {
    return;
  }
  rendered_ = wanted;
  picture_.reset();
  if (wanted.text.empty()) {
    return;
  }
  TTF_Font* font = Fonts::Get(wanted.font, wanted.pixelSize);
  if (font != nullptr && !Fonts::Covers(font, wanted.text)) {
    // The first font stays in use if the fallback cannot be opened, so the text is still rendered.
    if (TTF_Font* fallback = Fonts::Get(Fonts::FallbackFor(wanted.font), wanted.pixelSize)) {
      font = fallback;
    }
  }
  if (font == nullptr) {
    return;
  }
  // The alignment is a setting of the font handle, which other labels share, so it is set before
  // every render.
  TTF_SetFontWrappedAlign(font, WrapAlignment(wanted.horizontal));
  // Rendered in white so that the draw colour alone decides the tint, and a colour change needs no
  // new picture.
  const SDL_Color white{255, 255, 255, 255};
  // A wrap width of 0 breaks lines only at newlines.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, wanted.text.c_str(), white, static_cast<Uint32>(wanted.wrapPixels));
  if (surface != nullptr) {
    picture_ = Texture::FromSurface(surface);
    ++renders_;
  }
}

void Label::Draw(const UiCanvasView& view, const UiPlace& place) {
  const UiRect& rect = place.rect;
  // A font size of 32 at scale 1.5 gives 48 pixels; the lower bound keeps a tiny scale from asking
  // for size 0.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * view.scale)));
  // At least 1 when wrapping, since 0 would turn wrapping off.
  const int wrapPixels = wrap_ ? std::max(1, static_cast<int>(std::lround(rect.size.x * view.scale))) : 0;
  // Vertical alignment is left out because it only moves the finished picture.
  Refresh({text_, font_, pixelSize, wrapPixels, horizontal_});
  if (!picture_) {
    return;
  }
  // Back to canvas units: a picture 300 pixels wide at scale 1.5 takes up 200.
  const Vec2 size{static_cast<float>(picture_->Width()) / view.scale,
                  static_cast<float>(picture_->Height()) / view.scale};
  // Centred unless a side is chosen below; text larger than the rectangle spills over equally on
  // both sides, as nothing here clips it.
  float x = rect.min.x + (rect.size.x - size.x) * 0.5f;
  if (horizontal_ == HorizontalAlign::Left) {
    x = rect.min.x;
  } else if (horizontal_ == HorizontalAlign::Right) {
    x = rect.Max().x - size.x;
  }
  float y = rect.min.y + (rect.size.y - size.y) * 0.5f;
  if (vertical_ == VerticalAlign::Top) {
    y = rect.Max().y - size.y;
  } else if (vertical_ == VerticalAlign::Bottom) {
    y = rect.min.y;
  }
  const QuadCorners corners = {view.ToTarget(place.toCanvas, {x, y + size.y}),
                               view.ToTarget(place.toCanvas, {x + size.x, y + size.y}),
                               view.ToTarget(place.toCanvas, {x + size.x, y}), view.ToTarget(place.toCanvas, {x, y})};
  const PixelRect source{0, 0, static_cast<float>(picture_->Width()), static_cast<float>(picture_->Height())};
  view.painter.DrawTexture(*picture_, source, corners, DrawColor(place));
}

void Label::Configure(const nlohmann::json& json) {
  ConfigFields fields(json, "Label", Object());
  fields.String("text", [this](const std::string& text) { text_ = text; });
  fields.String("font", [this](const std::string& font) { font_ = font; });
  // Goes through the setter for its lower limit of 1.
  fields.Float("size", [this](float size) { SetFontSize(size); });
  fields.Colour("color", [this](Color color) { SetColor(color); });
  // An unknown word is reported and leaves the alignment as it was.
  fields.String("align", [&](const std::string& align) {
    if (align == "left") {
      horizontal_ = HorizontalAlign::Left;
    } else if (align == "center") {
      horizontal_ = HorizontalAlign::Center;
    } else if (align == "right") {
      horizontal_ = HorizontalAlign::Right;
    } else {
      fields.Error("align", "must be \"left\", \"center\" or \"right\"");
    }
  });
  fields.String("valign", [&](const std::string& align) {
    if (align == "top") {
      vertical_ = VerticalAlign::Top;
    } else if (align == "middle") {
      vertical_ = VerticalAlign::Middle;
    } else if (align == "bottom") {
      vertical_ = VerticalAlign::Bottom;
    } else {
      fields.Error("valign", "must be \"top\", \"middle\" or \"bottom\"");
    }
  });
  fields.Bool("wrap", [this](bool wrap) { wrap_ = wrap; });
  fields.Bool("raycastTarget", [this](bool target) { SetRaycastTarget(target); });
}

}  // namespace Engine
