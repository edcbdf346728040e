// A painter on a picture in memory (0xAARRGGBB pixels, opaque): the window's surface where
// there is no graphics card, and offscreen frames (screenshots, the reference-image test,
// the headless benchmarks). Drawing is queued
// and done at Finish, the picture cut into bands of rows that worker threads fill at once;
// each pixel still sees the draws in the order they were asked, so the result does not
// depend on the number of threads. The workers live as long as the painter: starting
// threads every frame would cost more than the drawing they share. Textures are drawn
// premultiplied and pre-scaled to the size they are shown at, and blended four pixels at a
// time; a picture whose drawn size keeps changing is sampled from the next larger of a few
// copies at fixed sizes (ScaledCopies.h), so it is not scaled anew each frame. The picture
// is kept between frames, so only the boxes a changed draw covers (in
// this frame or the last) are drawn again; a frame equal to the last draws nothing. Each
// box is drawn from the frame's clear up, so every pixel comes out exactly as a full
// redraw would make it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Painter.h"

namespace Engine {

// A tint as factors 0..256 for each channel of a premultiplied pixel, the opacity folded
// in: what a tint comes to in pixels, so two tints that draw alike compare equal.
struct TintFactors {
  std::uint32_t a = 256, r = 256, g = 256, b = 256;
  bool identity = true;  // all 256: the pixels are drawn as they are
  friend bool operator==(const TintFactors&, const TintFactors&) = default;
};

class SoftwarePainter : public Painter {
 public:
  // pitch: bytes from one row to the next. The pixels are not owned. threads: bands drawn at
  // once. One is the default: a frame of the game draws in about a millisecond, and waking
  // helpers cost more than they saved (bench/painter_bench).
  SoftwarePainter(std::uint32_t* pixels, int width, int height, int pitch, int threads = 1);
  ~SoftwarePainter() override;
  SoftwarePainter(const SoftwarePainter&) = delete;
  SoftwarePainter& operator=(const SoftwarePainter&) = delete;

  ScreenSize OutputSize() const override { return {width_, height_}; }
  void Clear(Color color) override;
  void DrawLine(Vec2 from, Vec2 to, Color color) override;
  void Finish() override;
  // The boxes the last Finish drew, which may overlap: what a window must show again.
  const std::vector<PixelBox>& Repainted() const { return redraw_; }

 protected:
  void DrawQuad(const Texture& texture, PixelRect source, const QuadCorners& corners, Color tint) override;
  void ApplyClip(const std::optional<PixelBox>& box) override;

 private:
  struct Command {
    enum class Kind { Fill, Blit, Map, Line };
    Kind kind = Kind::Fill;
    std::shared_ptr<const PixelImage> image;
    QuadCorners corners{};  // Map: the quad; Line: from and to
    int left = 0;
    int top = 0;
    // Blit: the size drawn; an image larger than it (a picture whose size keeps changing) is
    // sampled down to it.
    int width = 0;
    int height = 0;
    bool flipX = false;
    bool flipY = false;
    // Quantised as they are drawn, so draws that look alike compare equal: a picture that
    // fades too slowly to change a pixel in a frame is not drawn again.
    TintFactors tint;          // Blit, Map
    std::uint32_t colour = 0;  // Fill, Line: premultiplied
    PixelBox clip;  // the pixels it may change (a fill changes all)
    friend bool operator==(const Command&, const Command&) = default;
  };

  struct Band {
    int top;
    int bottom;
    std::vector<std::uint32_t> scratch;
    // A sampled draw's source columns and the row it samples between two source rows.
    std::vector<std::uint32_t> columns;
    std::vector<std::uint32_t> mixedRow;
  };
  class Crew;

  std::uint32_t* Row(int y) const;
  // The pixels a draw may change.
  PixelBox BoxOf(const Command& command) const;
  // Boxes holding every pixel that may differ from the picture the last frame left.
  std::vector<PixelBox> ChangedBoxes() const;
  void DrawBand(Band& band) const;
  // Each draws the part of a command inside area, a part of the command's box: a draw never
  // changes a pixel outside its box, however its arithmetic rounds.
  void Run(const Command& command, const PixelBox& area, Band& band) const;
  void Fill(const Command& command, const PixelBox& area) const;
  void Blit(const Command& command, const PixelBox& area, Band& band) const;
  void SampledBlit(const Command& command, const PixelBox& area, Band& band) const;
  void Map(const Command& command, const PixelBox& box, const PixelBox& area, Band& band) const;
  void Line(const Command& command, const PixelBox& area) const;

  std::uint32_t* pixels_;
  int width_;
  int height_;
  int pitch_;
  std::vector<Band> bands_;
  std::vector<Command> commands_;
  std::vector<Command> shown_;   // the draws of the picture in the pixels now; empty at first
  std::vector<PixelBox> redraw_;  // the boxes Finish draws this frame
  PixelBox clip_;  // the target, or the part SetClip left of it
  std::unique_ptr<Crew> crew_;  // null with one band: the calling thread draws it
};

}  // namespace Engine
