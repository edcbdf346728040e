/*
 * Turns a string into a white texture with SDL_ttf and draws it tinted and aligned in the label's
 * rectangle. Draw converts reference pixels to target pixels, lets DrawnPixelSize shrink the size
 * if the label fits its text, has Refresh remake the texture when its inputs changed, then divides
 * by the scale again to place the quad. LaidOutSize finds the size by the same steps but measures
 * a throwaway surface. Both share the one remembered fitting result, so calls with differing boxes
 * replace each other's entry.
 */
#include "engine/ui/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>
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
  // Reached only by a value outside the three enumerators.
  return TTF_WRAPPED_ALIGN_CENTER;
}

// The face that sets the text at a pixel size: the font's own, or its fallback for
// letters it lacks; null when none can be opened.
TTF_Font* FaceFor(const std::string& name, int pixelSize, const std::string& text) {
  TTF_Font* font = Fonts::Get(name, pixelSize);
  if (font != nullptr && !Fonts::Covers(font, text)) {
    if (TTF_Font* fallback = Fonts::Get(Fonts::FallbackFor(name), pixelSize)) {
      font = fallback;
    }
  }
  return font;
}

SDL_Surface* RenderText(TTF_Font* font, const std::string& text, HorizontalAlign align, int wrapPixels) {
  // The alignment is a state of the font object, not an argument of the render call, so it is set
  // before each render; otherwise the text would take the alignment last set on that font.
  TTF_SetFontWrappedAlign(font, WrapAlignment(align));
  // White leaves the colour to the tint given at draw time, so a colour change needs no new
  // picture.
  const SDL_Color white{255, 255, 255, 255};
  // A wrap width of 0 breaks lines only at newlines.
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapPixels));
}

// The pixels the text covers when set at a pixel size; 0 x 0 when it cannot be set.
std::pair<int, int> TextPixels(const std::string& fontName, int pixelSize, const std::string& text,
                               HorizontalAlign align, int wrapPixels) {
  TTF_Font* font = FaceFor(fontName, pixelSize, text);
  if (font == nullptr || text.empty()) {
    return {0, 0};
  }
  // Measures by really rendering, with the same call that makes the picture, so wrapping and line
  // heights agree with what is drawn. The surface is freed once its size is read.
  SDL_Surface* surface = RenderText(font, text, align, wrapPixels);
  if (surface == nullptr) {
    return {0, 0};
  }
  const std::pair<int, int> size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace

int Label::DrawnPixelSize(int pixelSize, int wrapPixels, int boxWidth, int boxHeight) {
  if (!fit_ || text_.empty()) {
    return pixelSize;
  }
  // The search below may render the text many times, so its result is kept until one of these
  // inputs changes.
  const Fitted wanted{text_, font_, pixelSize, wrapPixels, boxWidth, boxHeight};
  if (wanted == fitted_ && fittedSize_ > 0) {
    return fittedSize_;
  }
  fitted_ = wanted;
  // Down a pixel at a time, to no less than 60 % of the size: smaller reads worse than a
  // text that runs a little long.
  const int smallest = std::max(1, pixelSize * 3 / 5);
  // At 40 pixels the floor is 24: sizes 40 down to 25 are measured and the first that fits is
  // taken; if none does, the loop ends at 24, which is used unmeasured. Text that cannot be set
  // measures 0 x 0, which stops the search at the full size.
  int size = pixelSize;
  for (; size > smallest; --size) {
    const auto [w, h] = TextPixels(font_, size, text_, horizontal_, wrapPixels);
    if (w <= boxWidth && h <= boxHeight) {
      break;
    }
  }
  fittedSize_ = size;
  return size;
}

Vec2 Label::LaidOutSize(Vec2 rectSize, float scale) {
  const int ownSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
  // At least 1 when wrapping, because 0 means no width limit: a rectangle that rounds to 0 pixels
  // would otherwise stop wrapping. These roundings must match those in Draw, or the measured size
  // would differ from the drawn one.
  const int wrapPixels = wrap_ ? std::max(1, static_cast<int>(std::lround(rectSize.x * scale))) : 0;
  const int pixelSize = DrawnPixelSize(ownSize, wrapPixels, static_cast<int>(std::lround(rectSize.x * scale)),
                                       static_cast<int>(std::lround(rectSize.y * scale)));
  const auto [w, h] = TextPixels(font_, pixelSize, text_, horizontal_, wrapPixels);
  return {static_cast<float>(w) / scale, static_cast<float>(h) / scale};
}

void Label::Refresh(const Rendered& wanted) {
  // A missing picture for a text that is not empty means the last attempt failed, so it is tried
  // again at the next draw even though nothing changed.
  if (wanted == rendered_ && (picture_ || wanted.text.empty())) {
    return;
  }
  rendered_ = wanted;
  // Dropped before the attempt, so a failure below leaves no picture of the old text and Draw then
  // draws nothing.
  picture_.reset();
  if (wanted.text.empty()) {
    return;
  }
  TTF_Font* font = FaceFor(wanted.font, wanted.pixelSize, wanted.text);
  if (font == nullptr) {
    return;
  }
  SDL_Surface* surface = RenderText(font, wanted.text, wanted.horizontal, wanted.wrapPixels);
  if (surface != nullptr) {
    picture_ = Texture::FromSurface(surface);
    ++renders_;
  }
}

void Label::Draw(const UiCanvasView& view, const UiPlace& place) {
  const UiRect& rect = place.rect;
  const int ownSize = std::max(1, static_cast<int>(std::lround(fontSize_ * view.scale)));
  const int wrapPixels = wrap_ ? std::max(1, static_cast<int>(std::lround(rect.size.x * view.scale))) : 0;
  const int pixelSize = DrawnPixelSize(ownSize, wrapPixels, static_cast<int>(std::lround(rect.size.x * view.scale)),
                                       static_cast<int>(std::lround(rect.size.y * view.scale)));
  Refresh({text_, font_, pixelSize, wrapPixels, horizontal_});
  if (!picture_) {
    return;
  }
  // Back to reference pixels: a picture 300 pixels wide at scale 1.5 covers 200 units.
  const Vec2 size{static_cast<float>(picture_->Width()) / view.scale,
                  static_cast<float>(picture_->Height()) / view.scale};
  // Centred unless an edge is asked for. Text larger than the rectangle runs over both sides
  // equally: 120 wide in 100 starts 10 left of the edge.
  float x = rect.min.x + (rect.size.x - size.x) * 0.5f;
  if (horizontal_ == HorizontalAlign::Left) {
    x = rect.min.x;
  } else if (horizontal_ == HorizontalAlign::Right) {
    x = rect.Max().x - size.x;
  }
  // y grows upwards and marks the picture's bottom edge: in a rectangle from 0 to 100, text 40
  // high sits at 60 for Top, 30 for Middle and 0 for Bottom.
  float y = rect.min.y + (rect.size.y - size.y) * 0.5f;
  if (vertical_ == VerticalAlign::Top) {
    y = rect.Max().y - size.y;
  } else if (vertical_ == VerticalAlign::Bottom) {
    y = rect.min.y;
  }
  // Corners run top left, top right, bottom right, bottom left. Each is mapped on its own, so a
  // turned or scaled object turns the text with it.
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
  // Goes through the setter, which keeps the size at 1 or more.
  fields.Float("size", [this](float size) { SetFontSize(size); });
  fields.Colour("color", [this](Color color) { SetColor(color); });
  fields.String("align", [&](const std::string& align) {
    if (align == "left") {
      horizontal_ = HorizontalAlign::Left;
    } else if (align == "center") {
      horizontal_ = HorizontalAlign::Center;
    } else if (align == "right") {
      horizontal_ = HorizontalAlign::Right;
    } else {
      // An unknown word is reported and the alignment stays as it was.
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
  fields.Bool("fit", [this](bool fit) { fit_ = fit; });
  fields.Bool("raycastTarget", [this](bool target) { SetRaycastTarget(target); });
}

}  // namespace Engine
