#include "screen/BackgroundLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/PictureLevels.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "scenery/CameraView.h"
#include "scenery/CoverView.h"

namespace {

// The last picture decoded and shown: a restart, a retry or the next level of the same
// world shows it again instead of decoding the file again, which is most of a level's load.
// One picture at most, shared, not copied: the texture keeps its pixels once, in whatever
// form the painter drew it.
struct DecodedPicture {
  std::string name;
  std::shared_ptr<Engine::Texture> texture;
};

DecodedPicture& LastDecoded() {
  static DecodedPicture picture;
  return picture;
}

void Remember(const std::string& name, const std::shared_ptr<Engine::Texture>& texture) {
  LastDecoded() = {name, texture};
}

// How many of the picture's pixels per unit the screen shows now: the screen's own, times
// the scale the background is drawn at (a CoverView grows it on a screen of another shape).
// Nothing while there is no screen to draw on.
std::optional<float> DrawnPixelsPerUnit(const Engine::SceneObject& object) {
  const std::optional<CameraView> view = MainCameraView();
  if (!view) {
    return std::nullopt;
  }
  float scale = object.GetComponent<CoverView>() != nullptr ? CoverView::CoverScale(*view) : 1.0f;
  for (const Engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    scale *= std::max(std::abs(at->LocalScale().x), std::abs(at->LocalScale().y));
  }
  return static_cast<float>(Engine::Screen::Height()) / (2.0f * view->halfHeight) * scale;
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
  ShowLevel(ChosenLevel());
}

void BackgroundLoader::Update() {
  // A screen grown past the copy shown (a window made fullscreen) gets a finer one; the
  // files are only looked at then.
  if (!_sprite || _levelPixelsPerUnit >= Engine::Sprites::DEFAULT_PIXELS_PER_UNIT) {
    return;
  }
  if (const std::optional<float> drawn = DrawnPixelsPerUnit(Object()); drawn && *drawn > _levelPixelsPerUnit) {
    if (const Engine::PictureLevel level = ChosenLevel(); level.pixelsPerUnit > _levelPixelsPerUnit) {
      ShowLevel(level);
    }
  }
}

// A finer copy is only wanted after the screen grew, which comes with a window event.
Engine::Activity BackgroundLoader::UpdateActivity() const { return Engine::Activity::Resting(); }

Engine::PictureLevel BackgroundLoader::ChosenLevel() const {
  // Built pictures have the art's pixels per unit; smaller copies beside them have fewer.
  const float full = Engine::Sprites::DEFAULT_PIXELS_PER_UNIT;
  const std::optional<float> drawn = _bgName.empty() ? std::nullopt : DrawnPixelsPerUnit(Object());
  return drawn ? Engine::ChoosePictureLevel(_bgName, full, *drawn) : Engine::PictureLevel{_bgName, full};
}

void BackgroundLoader::ShowLevel(const Engine::PictureLevel& level) {
  const DecodedPicture& last = LastDecoded();
  const bool remembered = !level.name.empty() && last.name == level.name && last.texture;
  auto texture = remembered ? last.texture : Decoded(level.name);
  if (!texture) {
    // Tried once: a copy that cannot be read is not asked for again every frame.
    _levelPixelsPerUnit = std::max(_levelPixelsPerUnit, level.pixelsPerUnit);
    return;
  }
  RememberShown();
  // Each copy covers the same area as the picture it was made from.
  const Engine::PixelRect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                static_cast<float>(texture->Height())};
  _sprite = Engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, level.pixelsPerUnit, _bgName);
  _levelPixelsPerUnit = level.pixelsPerUnit;
  _shownName = remembered ? std::string() : level.name;
  _renderer->SetSprite(_sprite);
}

std::shared_ptr<Engine::Texture> BackgroundLoader::Decoded(const std::string& name) const {
  // Without its picture the background keeps the sprite it was given, so the screen still
  // shows something.
  auto bytes = Engine::Resources::Bytes(name);
  if (!bytes) {
    Engine::Log::Error("Background \"" + name + "\" could not be read; the background keeps its sprite.");
    return nullptr;
  }
  // Decoded on a worker while the scene finishes its start, before the pictures asked for
  // earlier: the frame draws the background first, and it is the largest.
  std::string error;
  // The file is named so that a graphics card's renderer may keep the picture alone.
  const std::optional<std::filesystem::path> file = Engine::Resources::Locate(name);
  auto texture = Engine::Texture::DecodeInBackground(
      std::move(*bytes), error,
      [name](const std::string& failure) {
        Engine::Log::Error("Background \"" + name + "\" could not be decoded (" + failure + "); it shows nothing.");
      },
      true, file ? file->string() : std::string());
  if (!texture) {
    Engine::Log::Error("Background \"" + name + "\" is not a picture (" + error +
                       "); the background keeps its sprite.");
    return nullptr;
  }
  return texture;
}

void BackgroundLoader::RememberShown() {
  // Looked at once the picture is no longer shown, by when it is long decoded.
  if (_sprite && !_shownName.empty() && _sprite->GetTexture()->HasPixels()) {
    Remember(_shownName, _sprite->GetTexture());
  }
  _shownName.clear();
}

void BackgroundLoader::OnDestroy() {
  RememberShown();
  if (_sprite && _renderer != nullptr && _renderer->GetSprite() == _sprite) {
    _renderer->SetSprite(nullptr);
  }
  _sprite.reset();
}
