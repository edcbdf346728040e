// A picture in memory drawn by the software painter: the headless host and
// `--screenshot` render here, so no display or graphics driver is needed.
#pragma once

#include <memory>
#include <string>

#include "engine/render/SoftwarePainter.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace Engine {

class OffscreenTarget {
 public:
  // Null with error set when the picture cannot be made. threads: as for SoftwarePainter.
  static std::unique_ptr<OffscreenTarget> Open(int width, int height, std::string& error, int threads = 1);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  Painter& GetPainter() { return *painter_; }
  // A copy of what has been drawn so far.
  std::shared_ptr<Texture> Snapshot() const;
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  OffscreenTarget() = default;

  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SoftwarePainter> painter_;
};

}  // namespace Engine
