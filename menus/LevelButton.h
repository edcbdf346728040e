// One sign of the level selection: the level's number within its world, its face (open,
// locked, or gold for three stars) and its best stars. A locked sign cannot be pressed; an
// open one raises OnClick with its level. While it flies in or out it is tilted by its own
// angle, drawn once when it is made.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

class LevelButton : public Engine::Component {
 public:
  // The tilt of a sign away from home is drawn from -MAX_ANGLE..MAX_ANGLE degrees.
  static constexpr float MAX_ANGLE = 60.0f;
  static constexpr int GOLD_STARS = 3;

  // The level within its world, 0..20.
  Engine::Event<int> OnClick;

  int Id() const { return _id; }
  // Also shows the number the player reads, id + 1.
  void SetId(int id);
  Engine::Vec2 SavedPosition() const { return _savePosition; }
  void SetSavedPosition(Engine::Vec2 position) { _savePosition = position; }
  float Angle() const { return _angle; }
  void SetAngle(float degrees) { _angle = degrees; }

  void SetUnlocked(int stars);
  void SetLocked();
  Engine::Button* GetButton() const { return _button.Get(); }

  // Members: "levelNumber" (child path of the number's label), "unlocked", "locked", "gold"
  // (sprite names of the faces), "stars" (child paths of the star pictures, in order).
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;

 private:
  void ShowStars(int count);
  void SetFace(const std::shared_ptr<const Engine::Sprite>& face);

  Engine::Ref<Engine::Label> _levelNumber;
  std::shared_ptr<const Engine::Sprite> _unlocked;
  std::shared_ptr<const Engine::Sprite> _locked;
  std::shared_ptr<const Engine::Sprite> _gold;
  std::vector<Engine::Ref<Engine::SceneObject>> _stars;
  int _id = 0;
  Engine::Vec2 _savePosition;
  float _angle = 0.0f;
  Engine::Ref<Engine::Button> _button;

  std::string _levelNumberPath;
  std::vector<std::string> _starPaths;
};
