#include "screen/BackgroundLoader.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace {

// The pixels of the last picture decoded: a restart, a retry or the next level of the same
// world builds its background from them instead of decoding the file again, which is most
// of a level's load. One picture's pixels at most; each scene still gets a texture of its
// own, which goes with it.
struct DecodedPicture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

DecodedPicture& LastDecoded() {
  static DecodedPicture picture;
  return picture;
}

std::shared_ptr<Engine::Texture> Remembered(const DecodedPicture& picture) {
  return Engine::Texture::FromPixels(picture.width, picture.height, picture.argb);
}

void Remember(const std::string& name, const Engine::Texture& texture) {
  DecodedPicture& picture = LastDecoded();
  picture.name = name;
  picture.width = texture.Width();
  picture.height = texture.Height();
  picture.argb = texture.Pixels();
}

}  // namespace

void BackgroundLoader::Configure(const nlohmann::json& json) {
  Engine::ConfigFields fields(json, "BackgroundLoader", Object());
  fields.String("bgName", [this](const std::string& name) { _bgName = name; });
}

void BackgroundLoader::Awake() {
  _renderer = Object().GetComponent<Engine::SpriteRenderer>();
  if (_renderer == nullptr) {
    Engine::Log::Error("BackgroundLoader on \"" + Object().Name() + "\" has no SpriteRenderer to show \"" + _bgName +
                       "\".");
    return;
  }
  const DecodedPicture& last = LastDecoded();
  auto texture = !_bgName.empty() && last.name == _bgName && !last.argb.empty() ? Remembered(last) : Decoded();
  if (!texture) {
    return;
  }
  // Built pictures have the art's pixels per unit, so the picture covers the same area as
  // the one it was drawn for.
  const Engine::PixelRect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                static_cast<float>(texture->Height())};
  _sprite = Engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, Engine::Sprites::DEFAULT_PIXELS_PER_UNIT,
                                   _bgName);
  _renderer->SetSprite(_sprite);
}

std::shared_ptr<Engine::Texture> BackgroundLoader::Decoded() const {
  // Without its picture the background keeps the sprite it was given, so the screen still
  // shows something.
  const auto bytes = Engine::Resources::Bytes(_bgName);
  if (!bytes) {
    Engine::Log::Error("Background \"" + _bgName + "\" could not be read; the background keeps its sprite.");
    return nullptr;
  }
  std::string error;
  auto texture = Engine::Texture::Decode(std::span<const std::uint8_t>(*bytes), error);
  if (!texture) {
    Engine::Log::Error("Background \"" + _bgName + "\" is not a picture (" + error +
                       "); the background keeps its sprite.");
    return nullptr;
  }
  Remember(_bgName, *texture);
  return texture;
}

void BackgroundLoader::OnDestroy() {
  if (_sprite && _renderer != nullptr && _renderer->GetSprite() == _sprite) {
    _renderer->SetSprite(nullptr);
  }
  _sprite.reset();
}
