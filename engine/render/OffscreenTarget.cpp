/*
 * Pairs an SDL surface with a software painter that writes straight into its pixels. Open makes
 * the surface before the painter, and Snapshot has the painter finish its pending work before
 * copying, which SavePng relies on too.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

namespace Engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Open(int width, int height, std::string& error, int threads) {
  std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
  target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target->surface_ == nullptr) {
    error = std::string("Could not make an offscreen picture: ") + SDL_GetError();
    return nullptr;
  }
  target->painter_ = std::make_unique<SoftwarePainter>(static_cast<std::uint32_t*>(target->surface_->pixels), width,
                                                       height, target->surface_->pitch, threads);
  target->painter_->Clear(Color::Black());
  target->painter_->Finish();
  return target;
}

OffscreenTarget::~OffscreenTarget() {
  // The painter points into the surface's pixels, so it must go first; left to member destruction,
  // it would outlive them.
  painter_.reset();
  if (surface_ != nullptr) {
    SDL_FreeSurface(surface_);
  }
}

std::shared_ptr<Texture> OffscreenTarget::Snapshot() const {
  painter_->Finish();
  // Converting to the same format yields a separate surface, so later drawing leaves the snapshot
  // unchanged.
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  return copy != nullptr ? Texture::FromSurface(copy) : nullptr;
}

bool OffscreenTarget::SavePng(const std::string& path, std::string& error) const {
  std::shared_ptr<Texture> picture = Snapshot();
  if (!picture) {
    error = SDL_GetError();
    return false;
  }
  return picture->SavePng(path, error);
}

}  // namespace Engine
