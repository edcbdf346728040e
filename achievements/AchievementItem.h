// One row of the trophy list: an earned achievement shows its picture and its whole text
// in white; one still to earn shows the locked picture and its title alone, in the row's
// own colour.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "achievements/AchievementDef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

class AchievementItem : public Engine::Component {
 public:
  void SetAchievement(const AchievementDef& def, bool unlocked, std::shared_ptr<const Engine::Sprite> lockedSprite);

  Engine::Image* Picture() const {
    Bind();
    return _image.Get();
  }
  Engine::Label* Text() const {
    Bind();
    return _text.Get();
  }

  // Members: "image", "text" (child paths of the picture and the label).
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;

 private:
  void Bind() const;

  mutable bool _bound = false;
  mutable Engine::Ref<Engine::Image> _image;
  mutable Engine::Ref<Engine::Label> _text;
  std::string _imagePath;
  std::string _textPath;
};
