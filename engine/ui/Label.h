// A line or a paragraph of text in its rectangle: a font from the content folder at a size
// in reference pixels, aligned on both axes, wrapped at the rectangle's width, tinted by its
// colour. The picture of the text is rendered at the screen's scale, so it stays sharp,
// and only again when the text, the font or the scale changes. Text with letters the font
// lacks (Greek, Cyrillic) is set in the fallback face of the same weight. A label that
// fits its text sets it smaller where it would leave its rectangle at its own size (a
// title that runs long in one language).
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Graphic {
 public:
  Label() : Graphic(false) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size > 1.0f ? size : 1.0f; }
  HorizontalAlign Horizontal() const { return horizontal_; }
  VerticalAlign Vertical() const { return vertical_; }
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  bool FitsText() const { return fit_; }
  void SetFitsText(bool fit) { fit_ = fit; }

  // The size, in reference pixels, of the text as it is drawn in a rectangle of rectSize at
  // scale target pixels per reference pixel (after fitting); zero without a font or text.
  Vec2 LaidOutSize(Vec2 rectSize, float scale);

  // How many times the picture of the text has been made (it is cached between frames).
  int RenderCount() const { return renders_; }

  void Draw(const UiCanvasView& view, const UiPlace& place) override;

  // Members: "text", "font", "size", "color", "align" ("left", "center", "right"),
  // "valign" ("top", "middle", "bottom"), "wrap", "fit", "raycastTarget".
  void Configure(const nlohmann::json& json);

 private:
  struct Rendered {
    std::string text;
    std::string font;
    int pixelSize = 0;
    int wrapPixels = 0;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    friend bool operator==(const Rendered&, const Rendered&) = default;
  };
  void Refresh(const Rendered& wanted);
  // The pixel size to draw at: the label's own, or for a fitting label the largest up to it
  // at which the text stays inside a box of these pixels.
  int DrawnPixelSize(int pixelSize, int wrapPixels, int boxWidth, int boxHeight);

  std::string text_;
  std::string font_{Fonts::DEFAULT_FONT};
  float fontSize_ = 32.0f;
  HorizontalAlign horizontal_ = HorizontalAlign::Center;
  VerticalAlign vertical_ = VerticalAlign::Middle;
  bool wrap_ = true;
  bool fit_ = false;
  struct Fitted {
    std::string text;
    std::string font;
    int pixelSize = 0;
    int wrapPixels = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    friend bool operator==(const Fitted&, const Fitted&) = default;
  };
  Fitted fitted_;
  int fittedSize_ = 0;
  Rendered rendered_;
  std::shared_ptr<Texture> picture_;
  int renders_ = 0;
};

}  // namespace Engine
