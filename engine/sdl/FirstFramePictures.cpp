/*
 * Walks the images, then the sprite renderers, and asks each one's texture to decode soon, so
 * interface pictures are requested before world ones.
 */
#include "engine/sdl/FirstFramePictures.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

void DecodeSoon(const std::shared_ptr<const Sprite>& sprite) {
  // A missing sprite or texture is passed over.
  if (sprite && sprite->GetTexture()) {
    sprite->GetTexture()->DecodeSoon();
  }
}

}  // namespace

void DecodeShownPicturesFirst() {
  for (const Image* image : FindAll<Image>()) {
    DecodeSoon(image->GetSprite());
  }
  for (const SpriteRenderer* renderer : FindAll<SpriteRenderer>()) {
    DecodeSoon(renderer->GetSprite());
  }
}

}  // namespace Engine
