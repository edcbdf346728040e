/*
 * Runs one level sign on top of a Button, an Image and a Label. Configure keeps the child paths
 * and loads the faces, and Awake resolves the paths into references. SetId, SetUnlocked and
 * SetLocked work through those references, so they have to come after Awake to have their full
 * effect. The same sign may switch between locked and unlocked repeatedly, so each of the two sets
 * everything the other changes.
 */
#include "menus/LevelButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* TYPE = "LevelButton";

}  // namespace

void LevelButton::Configure(const nlohmann::json& json) {
  // A missing member quietly gives an empty text; only one of the wrong type is reported.
  auto text = [&](const char* member) -> std::string {
    const auto it = json.find(member);
    if (it == json.end()) {
      return {};
    }
    if (!it->is_string()) {
      Engine::Log::Error(std::string(TYPE) + " on \"" + Object().Name() + "\": \"" + member + "\" must be a text.");
      return {};
    }
    return it->get<std::string>();
  };
  auto sprite = [&](const char* member) -> std::shared_ptr<const Engine::Sprite> {
    const std::string name = text(member);
    // No name means no face, without a lookup.
    return name.empty() ? nullptr : Engine::Sprites::Get(name);
  };
  _levelNumberPath = text("levelNumber");
  _unlocked = sprite("unlocked");
  _locked = sprite("locked");
  _gold = sprite("gold");
  if (const auto stars = json.find("stars"); stars != json.end()) {
    for (const nlohmann::json& path : *stars) {
      if (path.is_string()) {
        _starPaths.push_back(path.get<std::string>());
      } else {
        Engine::Log::Error(std::string(TYPE) + " on \"" + Object().Name() + "\": \"stars\" lists child paths.");
      }
    }
  }
}

void LevelButton::Awake() {
  _button = Object().GetComponent<Engine::Button>();
  if (Engine::SceneObject* number = Object().FindChild(_levelNumberPath); number != nullptr) {
    _levelNumber = number->GetComponent<Engine::Label>();
  }
  for (const std::string& path : _starPaths) {
    Engine::SceneObject* star = Object().FindChild(path);
    if (star == nullptr) {
      Engine::Log::Error(std::string(TYPE) + " on \"" + Object().Name() + "\": no star \"" + path + "\".");
    }
    // A missing star is still added, as an empty reference, so that the position in the list stays
    // the star's rank for ShowStars.
    _stars.emplace_back(star);
  }
  _angle = Engine::Random::Range(-MAX_ANGLE, MAX_ANGLE);
  if (Engine::Button* button = _button.Get()) {
    // The id is read at the moment of the press, so SetId may follow this subscription.
    button->OnClick.Add(*this, [this] {
      if (!OnClick.Empty()) {
        OnClick.Invoke(_id);
      }
    });
  }
}

void LevelButton::SetId(int id) {
  _id = id;
  if (Engine::Label* label = _levelNumber.Get()) {
    label->SetText(std::to_string(id + 1));
  }
}

// Expects stars of 0 or more; 0 is an open level with no star yet.
void LevelButton::SetUnlocked(int stars) {
  if (Engine::Label* label = _levelNumber.Get()) {
    label->Object().SetActive(true);
  }
  SetFace(stars >= GOLD_STARS ? _gold : _unlocked);
  ShowStars(stars);
  if (Engine::Button* button = _button.Get()) {
    // Puts back the graphic that SetLocked detached; without it a sign that was once locked would
    // stay without a target.
    button->SetTargetGraphic(Object().GetComponent<Engine::Image>());
    button->SetInteractable(true);
  }
}

void LevelButton::SetLocked() {
  if (Engine::Label* label = _levelNumber.Get()) {
    label->Object().SetActive(false);
  }
  SetFace(_locked);
  ShowStars(0);
  if (Engine::Button* button = _button.Get()) {
    // The locked face says so itself; a faded one would let the scenery show through.
    button->SetTargetGraphic(nullptr);
    button->SetInteractable(false);
  }
}

void LevelButton::ShowStars(int count) {
  for (std::size_t k = 0; k < _stars.size(); ++k) {
    if (Engine::SceneObject* star = _stars[k].Get()) {
      // A count of 2 shows the stars at 0 and 1 and hides the rest; 0 hides them all.
      star->SetActive(static_cast<int>(k) < count);
    }
  }
}

void LevelButton::SetFace(const std::shared_ptr<const Engine::Sprite>& face) {
  // The image is looked up on each call, and an object without one simply keeps no face.
  if (auto* image = Object().GetComponent<Engine::Image>()) {
    image->SetSprite(face);
  }
}
