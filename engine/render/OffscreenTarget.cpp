#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

namespace Engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Open(int width, int height, std::string& error) {
  std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
  target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target->surface_ == nullptr) {
    error = std::string("Could not make an offscreen picture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
  if (target->renderer_ == nullptr) {
    error = std::string("Could not make an offscreen renderer: ") + SDL_GetError();
    return nullptr;
  }
  target->painter_ = std::make_unique<Painter>(target->renderer_);
  return target;
}

OffscreenTarget::~OffscreenTarget() {
  painter_.reset();
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_ != nullptr) {
    SDL_FreeSurface(surface_);
  }
}

std::shared_ptr<Texture> OffscreenTarget::Snapshot() const {
  SDL_RenderFlush(renderer_);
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
