// Gives the sprite renderer on its object its picture from an encoded image (PNG or JPEG)
// stored as a byte resource. The picture belongs to this component and goes with it, so
// reloading a scene again and again never piles up pictures; only the pixels of the last
// picture decoded are kept, so reloading the same background needs no second decoding.
// Where a smaller copy of the picture was built and the screen shows no more of its pixels,
// the copy is shown instead (see engine/render/PictureLevels.h).
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/PictureLevels.h"
#include "engine/render/Sprite.h"

namespace Engine {
class SpriteRenderer;
}

class BackgroundLoader : public Engine::Component {
 public:
  // The picture loaded, or null when the resource was missing or not an image.
  const std::shared_ptr<const Engine::Sprite>& LoadedSprite() const { return _sprite; }

  // Members: "bgName", the name of the byte resource holding the image.
  void Configure(const nlohmann::json& json);
  void SetBackgroundName(std::string name) { _bgName = std::move(name); }

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;
  void OnDestroy() override;

 private:
  Engine::PictureLevel ChosenLevel() const;
  void ShowLevel(const Engine::PictureLevel& level);
  std::shared_ptr<Engine::Texture> Decoded(const std::string& name) const;
  // Keeps the pixels of the picture shown for the next background of that name.
  void RememberShown();

  std::string _bgName;
  std::shared_ptr<const Engine::Sprite> _sprite;
  float _levelPixelsPerUnit = 0.0f;  // of the copy shown
  std::string _shownName;             // of the copy shown when decoded here, to be remembered
  // On the same object, so it lives exactly as long as this component; it is already
  // being torn down when OnDestroy runs, where GetComponent no longer finds it.
  Engine::SpriteRenderer* _renderer = nullptr;
};
